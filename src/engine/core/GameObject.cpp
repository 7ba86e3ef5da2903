/*
 * Ties an object's components and its active flag to the scene, which is told of each change.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace medley {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() {
    // Children are freed in the same pass; unhook from any survivor first.
    transform_.DetachFromParent();
    for (Transform* c : transform_.children_) {
        c->parent_ = nullptr;
        c->Moved();
    }
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    scene_.OnHierarchyChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner must be set before the scene hears of the component, because transform() and
    // scene() go through it. The reference stays good after the move, as only the pointer to the
    // component changes hands.
    c.owner_ = this;
    components_.push_back(std::move(component));
    scene_.OnAttached(c);
}

void GameObject::OnParentChanged() { scene_.OnHierarchyChanged(*this); }

void GameObject::RefreshHierarchy() { scene_.OnHierarchyChanged(*this); }

}  // namespace medley
