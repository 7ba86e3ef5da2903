// The store reader on any file: the bytes are written where a store would be and read back
// read-only, as `medley store dump` does. The file must come out unchanged.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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
    static const std::string path = Folder() + "/progress.db";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    medley::MemoryStore read;
    medley::SqliteStore::ReadFile(path, read);
    std::ifstream in(path, std::ios::binary);
    if (std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) != bytes) __builtin_trap();
    return 0;
}
