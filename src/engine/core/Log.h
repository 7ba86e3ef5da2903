#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace medley {

// The one debug log. Each call is one entry, even when its text holds line feeds; sinks see
// entries whole. With no sink attached entries go to stderr.
class Log {
public:
    using Sink = std::function<void(const std::string&)>;

    static void Debug(std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every entry logged while it lives (tests read them one by one).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Entries() const { return entries_; }
    bool Contains(std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<std::string> entries_;
    int sinkId_;
};

}  // namespace medley
