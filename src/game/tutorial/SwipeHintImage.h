#pragma once
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace medley {

class Camera;
class CanvasGroup;
class Image;
class RectTransform;

// The hint hand on the HUD. The tutorial only places it on a button and takes it away; the
// animated motions are there for the scene to wire. At most one motion runs at a time, and every
// motion runs on game time, so it holds still while the clock is stopped.
class SwipeHintImage : public Component {
public:
    static inline Ref<SwipeHintImage> instance;

    static constexpr float kAppearSeconds = 0.3f;
    static constexpr float kMoveSeconds = 0.75f;
    static constexpr float kVanishSeconds = 0.5f;
    static constexpr float kFadeOutSeconds = 0.3f;
    static constexpr float kBackAndForthSeconds = 1.0f;
    static constexpr float kFlashInSeconds = 0.5f;
    static constexpr float kFlashOutSeconds = 0.65f;
    static constexpr int kDefaultFlashes = 20;

    // Anchored y of the vertical swipes' two ends, and anchored x of the horizontal ones'.
    glm::vec2 moveYRange{-200.0f, 200.0f};
    glm::vec2 moveXRange{-125.0f, 125.0f};
    // Scene setting: the picture, on this object or a child, so it moves with myrect.
    Ref<Image> targetImgRect;
    // Scene setting; the main camera when left empty.
    Ref<Camera> mainCamera;
    SequenceId rotine;
    Ref<CanvasGroup> canvasGroup;
    glm::vec4 clearcolor{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec4 whiteColor{1.0f, 1.0f, 1.0f, 0.75f};
    // The looping motions go on only while this holds.
    bool moveBetween = false;
    Ref<RectTransform> myrect;

    void Awake() override;
    void Start() override;

    void SwipeUp();
    void SwipeDown();
    void SwipeRight();
    void SwipeLeft();
    void SwipeLeftRight(float yPos);
    // Anchored positions; fewer than two make no path, and the call changes nothing.
    void SwipeBetweenPoints(std::vector<glm::vec2> points);
    void SwipeFromTo(glm::vec3 world1, glm::vec3 world2);
    void SwipeFromToTransform(GameObject& object1, GameObject& object2);
    void FlashHand() { FlashHand(kDefaultFlashes); }
    void FlashHand(int countValue);
    void FlashHandInSamePos(int countValue);
    void ChangeHandPos(glm::vec3 worldPoint, int flashCounts);
    void ChangeHandPos(glm::vec3 worldPoint);
    void ChangeHandPosUI(glm::vec2 point);
    void ChangeHandPos(RectTransform& posTarget);
    void EndMovment() { moveBetween = false; }
    void ResetHand();
    void StopHand();

private:
    // Stops the running motion, shows the hand and runs this one in its place.
    void Run(Sequence motion);
    void ShowHand();
    glm::vec2 ToScreen(glm::vec3 world) const;

    // One frame of each hand phase, at its elapsed time.
    void Appear(float elapsed);
    void Vanish(float elapsed);
    void FadeOut(float elapsed);
    void Anchor(glm::vec2 from, glm::vec2 to, float k);
    void Tint(glm::vec4 colour);
    void Scale(float scale);

    Sequence SwipeLoop(glm::vec2 start, glm::vec2 end);
    Sequence BackAndForth(glm::vec2 start, glm::vec2 end);
    Sequence Path(std::vector<glm::vec2> points);
    // Screen ends asked for at the start of every cycle; none ends the motion.
    using Ends = std::function<std::optional<std::pair<glm::vec2, glm::vec2>>()>;
    Sequence ScreenSwipe(Ends ends);
    Sequence Flash(int count);
};

}  // namespace medley
