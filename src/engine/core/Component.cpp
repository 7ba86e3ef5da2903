/*
 * Passes a component's calls on to the object that owns it and, through that, to its scene, which
 * hears of enabled changes and holds the sequences and delayed calls under this component. Only
 * the named operations are stored here, in a list searched by name. Calls that reach the object or
 * scene dereference owner_ unchecked, so a constructor, where it is still null, may register
 * operations but not start a sequence or Invoke.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace medley {

Transform& Component::transform() const { return owner_->transform(); }

Scene& Component::scene() const { return owner_->scene(); }

void Component::SetEnabled(bool enabled) {
    // Setting the same value again must not notify the scene. The flag is stored before the call,
    // so the scene already reads the new state.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    scene().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    // owner_ is tested before it is used, so an unattached component answers false.
    return enabled_ && owner_ && owner_->activeInHierarchy() && !owner_->IsDestroying();
}

// Read from the mangled name (the Itanium form gcc and clang give): its last plain name, the class's.
// The library's demangler would do it too, but it is a large part of the browser build.
std::string Component::TypeName() const {
    const std::string_view mangled = typeid(*this).name();
    std::string_view last;
    // N opens a nested name: N6medley11AudioSourceE gives "medley", then "AudioSource", and stops
    // at the E.
    std::size_t at = !mangled.empty() && mangled[0] == 'N' ? 1 : 0;
    while (at < mangled.size() && std::isdigit(static_cast<unsigned char>(mangled[at]))) {
        std::size_t length = 0;
        while (at < mangled.size() && std::isdigit(static_cast<unsigned char>(mangled[at])))
            length = length * 10 + static_cast<std::size_t>(mangled[at++] - '0');
        if (length > mangled.size() - at) break;
        last = mangled.substr(at, length);
        at += length;
    }
    return std::string(last.empty() ? mangled : last);
}

SequenceId Component::StartSequence(Sequence sequence) {
    // Looks at the object only, so a disabled component on an active object can still start one.
    if (!owner_->activeInHierarchy() || owner_->IsDestroying()) {
        Log::Debug("StartSequence: " + owner_->name + " is not active; the sequence does not run");
        return {};
    }
    return scene().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) { scene().sequences().Stop(id); }

void Component::StopAllSequences() { scene().sequences().StopOwnedBy(*this); }

bool Component::IsSequenceRunning(SequenceId id) const { return scene().sequences().IsRunning(id); }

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
            call();
            // The call may have grown operations_ and invalidated this loop's iterators, so the
            // loop must not go on.
            return;
        }
}

// The name is not checked against operations_ here.
void Component::Invoke(const std::string& operation, float delay) { scene().invoker().Invoke(*this, operation, delay); }

void Component::InvokeRepeating(const std::string& operation, float delay, float interval) {
    scene().invoker().InvokeRepeating(*this, operation, delay, interval);
}

void Component::CancelInvoke(const std::string& operation) { scene().invoker().Cancel(*this, operation); }

void Component::CancelInvoke() { scene().invoker().CancelAll(*this); }

bool Component::IsInvoking(const std::string& operation) const { return scene().invoker().IsInvoking(*this, operation); }

bool Component::IsInvoking() const { return scene().invoker().IsInvoking(*this); }

}  // namespace medley
