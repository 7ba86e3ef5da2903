#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <utility>

namespace medley {

namespace {
struct SinkEntry {
    int id;
    // Shared, so a sink that removes itself while it runs lives until it returns.
    std::shared_ptr<const Log::Sink> sink;
};
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
int nextSinkId = 1;
}  // namespace

void Log::Debug(std::string_view text) {
    const std::string entry(text);
    auto& sinks = Sinks();
    if (sinks.empty()) {
        std::fprintf(stderr, "%s\n", entry.c_str());
        return;
    }
    // A sink may remove itself while being called; call those there now, from a snapshot held on
    // the stack when they are few, so a log line allocates nothing more.
    constexpr size_t kFew = 8;
    if (sinks.size() > kFew) {
        const auto snapshot = sinks;
        for (const auto& s : snapshot) (*s.sink)(entry);
        return;
    }
    std::array<std::shared_ptr<const Sink>, kFew> few;
    const size_t count = sinks.size();
    for (size_t i = 0; i < count; ++i) few[i] = sinks[i].sink;
    for (size_t i = 0; i < count; ++i) (*few[i])(entry);
}

int Log::AddSink(Sink sink) {
    const int id = nextSinkId++;
    Sinks().push_back({id, std::make_shared<const Sink>(std::move(sink))});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    std::erase_if(sinks, [id](const SinkEntry& s) { return s.id == id; });
}

LogCapture::LogCapture() : sinkId_(Log::AddSink([this](const std::string& e) { entries_.push_back(e); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [text](const std::string& e) { return e.find(text) != std::string::npos; });
}

}  // namespace medley
