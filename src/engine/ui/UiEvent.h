#pragma once
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace medley {

// Listeners of one UI event (a click, a new slider value), called in the order they were added.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener; an empty listener is refused (-1).
    int AddListener(Listener listener) {
        if (!listener) {
            Log::Debug("UiEvent: AddListener was given an empty listener; ignored");
            return -1;
        }
        listeners_.emplace_back(nextId_, std::make_shared<const Listener>(std::move(listener)));
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // A listener may add or remove listeners; that takes effect from the next call.
    void Invoke(Args... args) const {
        // Called from a snapshot; a few listeners are held on the stack, so a click allocates nothing.
        constexpr size_t kFew = 8;
        if (listeners_.size() > kFew) {
            const auto listeners = listeners_;
            for (const auto& l : listeners) (*l.second)(args...);
            return;
        }
        std::array<std::shared_ptr<const Listener>, kFew> few;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) few[i] = listeners_[i].second;
        for (size_t i = 0; i < count; ++i) (*few[i])(args...);
    }

private:
    // Shared, so a listener that removes itself while it runs lives until it returns.
    std::vector<std::pair<int, std::shared_ptr<const Listener>>> listeners_;
    int nextId_ = 0;
};

}  // namespace medley
