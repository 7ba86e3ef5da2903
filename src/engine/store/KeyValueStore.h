#pragma once
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace medley {

// Named ints and strings for settings and progress. Not thread-safe: the game owns it on one thread.
class KeyValueStore {
public:
    using Value = std::variant<int, std::string>;
    // saved: the value reached lasting storage (false: the game goes on with it from memory).
    using WriteObserver = std::function<void(const std::string& key, const Value& value, bool saved)>;

    virtual ~KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A key that holds the other type reads as missing: a string is never parsed as a number.
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Sorted, so dumps and replays compare equal.
    virtual std::vector<std::string> Keys() const = 0;

    // Writes are durable when they return; callers that save at checkpoints may still call this.
    virtual void Save() {}
    // True while some write has not reached lasting storage: the game goes on from memory then.
    virtual bool HasUnsavedWrites() const { return false; }

    // Told of every SetInt and SetString once the write is over: durable, or known not to be. An
    // empty function detaches.
    void SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

protected:
    KeyValueStore() = default;

    void NotifyWrite(const std::string& key, const Value& value, bool saved = true) const {
        if (observer_) observer_(key, value, saved);
    }

private:
    WriteObserver observer_;
};

}  // namespace medley
