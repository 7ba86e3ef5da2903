#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace medley {

// A list of handlers for one ad network event. Handlers run on the game thread, in the order
// subscribed; one may subscribe or unsubscribe handlers while the event is being fired.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Unsubscribe.
    int Subscribe(Handler handler) {
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }
    void Unsubscribe(int id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    int subscriberCount() const { return static_cast<int>(handlers_.size()); }

    // For network implementations and tests.
    void Fire(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& e : snapshot)
            if (e.handler) e.handler(args...);
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace medley
