#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenTarget.h"

namespace medley {

class Scene;

// Runs every tween of a scene at frame step 4, on scaled or unscaled time as each says. Tweens go
// on while their target is inactive and die quietly with it. Records are pooled: a running tween
// costs no allocation per frame, and a finished one's slot is reused by the next.
// Made through scene.System<TweenSystem>(); the Tweens:: shortcuts do that.
class TweenSystem : public SceneSystem, public Tracked {
public:
    explicit TweenSystem(Scene& scene);
    ~TweenSystem() override;

    // A tween of the given driver, playing from the next step. The Tweens:: shortcuts call this.
    Tween Add(const TweenTarget& target, std::unique_ptr<TweenDriver> driver, float duration);

    // Kills every tween of the target; returns how many there were. A tween whose target is a
    // scene object's component belongs to that component, not to the object.
    int KillTweensOf(const Tracked& target, bool complete = false);

    int activeCount() const;
    // Records held, running or free (the pool only grows to the most tweens run at once).
    int poolSize() const { return static_cast<int>(records_.size()); }
    // A fresh seed for a shake's own noise, so shakes never draw from the shared generator and a
    // run replays the same.
    std::uint32_t NextShakeSeed() { return ++shakeSeed_; }

    void AfterUpdate() override;

private:
    friend class Tween;

    struct Record {
        std::unique_ptr<TweenDriver> driver;
        std::function<void()> onComplete;
        std::weak_ptr<const void> life;
        const Tracked* target = nullptr;
        double elapsed = 0.0;  // within the current loop
        float duration = 0.0f;
        float delayLeft = 0.0f;
        int loops = 1;  // -1 for ever
        int loopsDone = 0;
        std::uint64_t bornInPass = 0;
        std::uint32_t generation = 0;
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Restart;
        bool live = false;
        bool unscaled = false;
        bool paused = false;
        bool begun = false;
    };

    // Driver and callback code may start and kill tweens: slots are freed only once no such code
    // is running, so nothing is destroyed while in use.
    class Busy {
    public:
        explicit Busy(TweenSystem& s) : s_(s) { ++s_.busy_; }
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenSystem& s_;
    };

    Record* Live(std::uint32_t index, std::uint32_t generation);
    void Advance(std::uint32_t index, float dt);
    void Complete(std::uint32_t index);
    void Kill(std::uint32_t index, bool complete);
    void Retire(std::uint32_t index);
    void ReleaseRetired();

    std::deque<Record> records_;  // a deque keeps records in place while callbacks add more
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> retired_;
    std::uint64_t pass_ = 1;
    int busy_ = 0;
    bool updating_ = false;
    std::uint32_t shakeSeed_ = 0;
};

}  // namespace medley
