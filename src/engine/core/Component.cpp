/*
 * Connects a component to the services of its scene, all reached through the owning object, so
 * most calls need the component to be attached first. Enabling, sequences and delayed calls are
 * passed on to the scene, while named operations are kept in a small list here and searched in
 * order.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace medley {

Transform& Component::transform() const { return owner_->transform(); }

Scene& Component::scene() const { return owner_->scene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    // Stored before the scene is told, so that anything it calls in response already reads the new
    // state.
    enabled_ = enabled;
    scene().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !owner_->IsDestroying();
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
    // raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const auto colon = name.rfind("::");
    // Drops the namespace: medley::AudioSource becomes AudioSource.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

SequenceId Component::StartSequence(Sequence sequence) {
    // Only the object's state counts: a disabled component on an active object can still start a
    // sequence.
    if (!owner_->activeInHierarchy() || owner_->IsDestroying()) {
        Log::Debug("StartSequence: " + owner_->name + " is not active; the sequence does not run");
        return {};
    }
    return scene().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) { scene().sequences().Stop(id); }

void Component::StopAllSequences() { scene().sequences().StopOwnedBy(*this); }

bool Component::IsSequenceRunning(SequenceId id) const { return scene().sequences().IsRunning(id); }

// Registering a name again replaces its operation, so a name occurs at most once in the list.
void Component::RegisterOperation(std::string name, std::function<void()> operation) {
    for (auto& [n, op] : operations_)
        if (n == name) {
            op = std::move(operation);
            return;
        }
    operations_.emplace_back(std::move(name), std::move(operation));
}

bool Component::HasOperation(const std::string& name) const {
    return std::any_of(operations_.begin(), operations_.end(), [&](const auto& o) { return o.first == name; });
}

void Component::RunOperation(const std::string& name) {
    for (auto& [n, op] : operations_)
        if (n == name) {
            // Copy: the operation may register operations and move the list.
            auto call = op;
            // Return straight after the call: if it registered an operation, the list may have
            // moved and the loop's iterator with it. A name that is not found does nothing.
            call();
            return;
        }
}

void Component::Invoke(const std::string& operation, float delay) { scene().invoker().Invoke(*this, operation, delay); }

void Component::InvokeRepeating(const std::string& operation, float delay, float interval) {
    scene().invoker().InvokeRepeating(*this, operation, delay, interval);
}

void Component::CancelInvoke(const std::string& operation) { scene().invoker().Cancel(*this, operation); }

void Component::CancelInvoke() { scene().invoker().CancelAll(*this); }

bool Component::IsInvoking(const std::string& operation) const { return scene().invoker().IsInvoking(*this, operation); }

bool Component::IsInvoking() const { return scene().invoker().IsInvoking(*this); }

}  // namespace medley
