/*
 * Holds a scene object's state and finds its components by type. Adding one builds it, records
 * which per-frame hooks its class leaves alone, and hands it to Attach, which stores it and tells
 * the scene. Lookups test the components in the order they were attached and follow the transforms
 * up or down for relatives. The templates that Component declares are defined at the end, where
 * GameObject is a complete type.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace medley {

class Scene;

// An entity of the scene graph: a name, a tag, an active flag, a transform and its components.
// Created and destroyed only through its Scene.
class GameObject : public Tracked {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Live only while it and every parent are active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool IsDestroying() const { return destroying_; }
    bool survivesLoad() const { return survivesLoad_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        // Per-frame hooks no class from T up to Component overrides are never called.
        using Hook = void (Component::*)();
        // Taking &T::Update gives a pointer typed by the class that declares the function, so it
        // has the Component type only if no class in between overrides it. AudioSource overrides
        // none of the three and gets 1 + 2 + 4 = 7. The hooks must be accessible here and not
        // overloaded, or this does not compile. It is set before Attach, which shows the component
        // to the scene.
        c->unusedHooks_ = static_cast<unsigned char>(
            (std::is_same_v<decltype(&T::Update), Hook> ? Component::kUpdateHook : 0) |
            (std::is_same_v<decltype(&T::FixedUpdate), Hook> ? Component::kFixedUpdateHook : 0) |
            (std::is_same_v<decltype(&T::LateUpdate), Hook> ? Component::kLateUpdateHook : 0));
        Attach(std::move(c));
        return ref;
    }

    // T may be a base class or an interface unrelated to Component, which is what the dynamic_cast
    // is for. Each component gets both tests in turn, so an earlier one of a derived class wins
    // over a later one of exactly T. The result stays owned by this object.
    template <class T> T* GetComponent() const {
        for (const auto& owned : components_) {
            Component* c = owned.get();
            // The exact class is the usual find, and its name's address is the cheapest test of it.
            if constexpr (std::is_base_of_v<Component, T>)
                if (typeid(*c).name() == typeid(T).name()) return static_cast<T*>(c);
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its parents.
    template <class T> T* GetComponentInParent() const {
        // The active flags are not looked at: inactive parents are searched too.
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* found = t->gameObject().template GetComponent<T>()) return found;
        return nullptr;
    }
    // This object first, then its children depth-first; inactive ones only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object makes everything below it inactive as well, so the whole branch can
        // be skipped.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (const Transform* child : transform_.children())
            if (T* found = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    // Adding a component can move this list, so don't attach to the object while iterating over
    // it.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshHierarchy();
    // Adds to one shared vector through the whole recursion, an object's own components before
    // those of its children.
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const Transform* child : transform_.children())
            child->gameObject().template CollectInChildren<T>(out, includeInactive);
    }

    Scene& scene_;
    // Members are destroyed in reverse order, so components_ goes first and a component's
    // destructor can still reach the transform and the scene.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // A stored flag, not worked out from the parents on each read. SetActive changes only
    // activeSelf_ and then notifies the scene.
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool survivesLoad_ = false;
};

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace medley
