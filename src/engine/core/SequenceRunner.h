#pragma once
#include <memory>
#include <vector>

#include "engine/core/Sequence.h"

namespace medley {

// Resumes the scene's running sequences at the points of the frame where their waits end.
class SequenceRunner {
public:
    SequenceRunner() = default;
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner();

    // Runs the sequence at once up to its first wait.
    SequenceId Start(Component& owner, Sequence sequence);
    void Stop(SequenceId id);
    void StopOwnedBy(const Component& owner);
    void StopAll();
    bool IsRunning(SequenceId id) const;
    size_t RunningCount() const;

    // Frame step 4: time, frame and predicate waits.
    void ResumeFrameWaits();
    // Frame step 7: end-of-frame waits.
    void ResumeEndOfFrameWaits();

private:
    struct Entry {
        SequenceId id;
        const Component* owner;
        Sequence::Handle handle;
        bool resuming = false;
        bool stopped = false;
        static void* operator new(std::size_t size) { return BlockPool::Take(size); }
        static void operator delete(void* entry, std::size_t size) noexcept { BlockPool::Give(entry, size); }
    };
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Compact();
    template <class Due>
    void ResumeWhere(Due due);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
};

}  // namespace medley
