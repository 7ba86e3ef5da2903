#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace medley {

class Component;

// Delayed and repeating calls of a component's named operations, on scaled time.
// Unlike sequences they go on while the owner is inactive and across a scene load when the owner
// survives it; they die with the owner.
//
// A repeating call catches up: it runs once for every interval that has come due, so an interval
// shorter than a frame runs several times in that frame and the count over time never depends on
// the frame rate. Intervals must be positive.
class Invoker {
public:
    void Invoke(Component& owner, const std::string& operation, float delay);
    void InvokeRepeating(Component& owner, const std::string& operation, float delay, float interval);
    void Cancel(const Component& owner, const std::string& operation);
    void CancelAll(const Component& owner);
    bool IsInvoking(const Component& owner, const std::string& operation) const;
    bool IsInvoking(const Component& owner) const;

    // Frame step 4: runs every call that is due.
    void RunDue();

private:
    struct Call {
        std::uint64_t id;
        Component* owner;
        std::string operation;
        double due;
        double interval;  // 0 for a single call
        bool cancelled = false;
    };
    void Add(Component& owner, const std::string& operation, float delay, double interval);

    std::vector<Call> calls_;
    std::uint64_t nextId_ = 1;
};

}  // namespace medley
