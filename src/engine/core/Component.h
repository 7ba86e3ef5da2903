#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace medley {

class Collider;
class GameObject;
class Scene;
class Transform;

// A behaviour attached to a scene object. The scene calls the hooks; a component only overrides
// the ones it needs. Template members are defined in GameObject.h.
class Component : public Tracked {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on a live object and not marked for destruction: the hooks reach it.
    bool isActiveAndEnabled() const;
    // A short name for log lines (the class name where the compiler gives one).
    std::string TypeName() const;

    // Lifecycle hooks, called by the scene only. The scene calls a per-frame one only on components
    // whose class overrides it (an override must not call the empty one here, which tells the
    // scene it is not needed).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { unusedHooks_ |= kUpdateHook; }
    virtual void FixedUpdate() { unusedHooks_ |= kFixedUpdateHook; }
    virtual void LateUpdate() { unusedHooks_ |= kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Timed sequences run only while the object is live; they stop when it is deactivated or
    // destroyed and when the scene loads. Starting one on a dead object logs and does nothing.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();
    bool IsSequenceRunning(SequenceId id) const;

    // Operations that can be called later by name (Invoke); register them in Awake or the constructor.
    void RegisterOperation(std::string name, std::function<void()> operation);
    bool HasOperation(const std::string& name) const;
    void RunOperation(const std::string& name);
    void Invoke(const std::string& operation, float delay);
    void InvokeRepeating(const std::string& operation, float delay, float interval);
    void CancelInvoke(const std::string& operation);
    void CancelInvoke();
    bool IsInvoking(const std::string& operation) const;
    bool IsInvoking() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class Scene;

    static constexpr unsigned char kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4;

    GameObject* owner_ = nullptr;
    unsigned char unusedHooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    // OnEnable has run without a matching OnDisable.
    bool enableNotified_ = false;
    std::vector<std::pair<std::string, std::function<void()>>> operations_;
};

}  // namespace medley
