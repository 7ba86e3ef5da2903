#pragma once
#include <functional>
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
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // A listener may add or remove listeners; that takes effect from the next call.
    void Invoke(Args... args) const {
        const auto listeners = listeners_;
        for (const auto& l : listeners) l.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 0;
};

}  // namespace medley
