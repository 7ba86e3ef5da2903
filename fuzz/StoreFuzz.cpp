// The store on any file: the bytes are written where a store would be and read back read-only, as
// `medley store dump` does, which must leave the file unchanged; then the game's own read-write
// open takes the file (keeping it aside if it cannot trust it) and a save after it must reach a
// file that reads back.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

namespace {
std::string Folder() {
    // Memory-backed when there is one: the target writes a file every run.
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/medley-store-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) __builtin_trap();
    return pattern;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = Folder();
    static const std::string path = folder + "/progress.db";
    // A file kept aside says so in one line a run; a million of them are not findings.
    static const int quiet = medley::Log::AddSink([](const std::string&) {});
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    {
        medley::MemoryStore read;
        medley::SqliteStore::ReadFile(path, read);
        std::ifstream in(path, std::ios::binary);
        if (std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) != bytes) __builtin_trap();
    }
    {
        medley::SqliteStore store(path);
        store.SetInt("fuzz.saved", 7);
        // Whatever the file held, the game's progress goes on being saved.
        if (store.HasUnsavedWrites()) __builtin_trap();
    }
    medley::MemoryStore back;
    if (medley::SqliteStore::ReadFile(path, back) || back.GetInt("fuzz.saved") != 7) __builtin_trap();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove(entry.path(), ec);
    return 0;
}
