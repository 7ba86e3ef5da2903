#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Invoker.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/SequenceRunner.h"

namespace medley {

class Scene;

// A recipe that builds one object tree; cloning runs the recipe, so references inside the clone
// point inside the clone.
using Template = std::function<GameObject&(Scene&, Transform* parent)>;
using SceneBuilder = std::function<void(Scene&)>;

// Owns every scene object and runs the frame. There is one scene world; loading a scene index
// destroys every object not marked to survive and runs that index's builder again.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& CreateObject(std::string name, Transform* parent = nullptr, bool active = true);
    // The clone's creation hooks have run when this returns (when the clone is live).
    GameObject& Instantiate(const Template& recipe, Transform* parent = nullptr);
    // Marks the object and its children; they get no further hooks but OnDisable/OnDestroy and go
    // at the end of the frame.
    void Destroy(GameObject& object);
    void DontDestroyOnLoad(GameObject& object);

    void RegisterScene(int index, SceneBuilder builder);
    // At the end of the frame when called during one, at once otherwise.
    void LoadScene(int index);
    int sceneIndex() const { return sceneIndex_; }
    int loadCount() const { return loadCount_; }

    // One whole frame; draw runs at the point where a front-end draws.
    void Frame(double realSeconds, const std::function<void()>& draw = {});

    // First object of that name that is not being destroyed.
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
            if (T* t = o->template GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Off for a run whose frames are never drawn (the simulator's): work that only changes what is
    // seen may then be skipped. On by default.
    void SetDrawn(bool drawn) { drawn_ = drawn; }
    bool drawn() const { return drawn_; }

    SequenceRunner& sequences() { return sequences_; }
    Invoker& invoker() { return invoker_; }

    // The scene's instance of a system, made on first use.
    template <class T> T& System() {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        systems_.push_back(std::move(made));
        return ref;
    }
    template <class T> T* FindSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

private:
    friend class GameObject;
    friend class Component;

    // Creation hooks wait while a recipe or a scene builder runs, so that every reference in it is
    // set before any Awake reads one.
    // A batch opened inside another waits for the outer one; one opened while wakes are being
    // delivered (a clone made in Awake) wakes only its own objects when it ends.
    struct Batch {
        explicit Batch(Scene& s);
        ~Batch();
        Scene& scene;
        size_t firstWake;
    };

    void OnAttached(Component& c);
    void OnHierarchyChanged(GameObject& root);
    void CollectLiveChanges(GameObject& g);
    void Wake(Component& c);
    void Sleep(Component& c);
    void OnComponentEnabledChanged(Component& c);
    void FlushWakes(size_t first);
    void RunStarts();
    void DestroyMarked();
    void LoadNow(int index);
    // The components that may override one per-frame hook, in the order they were attached.
    struct HookList {
        std::vector<Component*> components;
        unsigned char hook;
    };
    template <class Hook> void ForEachLive(HookList& list, Hook hook);
    template <class Call> void ForEachSystem(Call call);

    std::vector<std::unique_ptr<GameObject>> objects_;
    HookList fixedUpdates_{{}, Component::kFixedUpdateHook};
    HookList updates_{{}, Component::kUpdateHook};
    HookList lateUpdates_{{}, Component::kLateUpdateHook};
    std::vector<Component*> pendingWakes_;
    // Objects whose liveness an activation change flipped, kept between changes to spare allocations.
    struct LiveChange {
        GameObject* object;
        bool live;
    };
    std::vector<LiveChange> liveChanges_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::map<int, SceneBuilder> builders_;
    SequenceRunner sequences_;
    Invoker invoker_;
    int batchDepth_ = 0;
    int sceneIndex_ = -1;
    int loadCount_ = 0;
    int pendingLoad_ = -1;
    bool inFrame_ = false;
    bool drawn_ = true;
};

}  // namespace medley
