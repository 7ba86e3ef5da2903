/*
 * Connects the storage interface to the browser's localStorage through small JavaScript functions.
 * These catch exceptions themselves, so a refused call reaches C++ as a null, a 0 or a shorter
 * list. Text comes back in heap buffers that the C++ side copies and then frees.
 */
#include "app/web/LocalStorageArea.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace medley {

namespace {
// Strings come back malloc'd (null when absent) and are freed here.
// clang-format off
EM_JS(char*, StorageGet, (const char* key), {
    try {
        const value = localStorage.getItem(UTF8ToString(key));
        // An empty stored value still gives a non-null pointer, so Get can tell it from an absent
        // key.
        return value === null ? 0 : allocateUTF8(value);
    } catch (e) {
        return 0;
    }
});
EM_JS(int, StorageSet, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
EM_JS(void, StorageRemove, (const char* key), {
    try {
        localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});
// Every key, each followed by a NUL, then one more NUL.
EM_JS(char*, StorageKeys, (), {
    let all = "";
    try {
        // Keys "a" and "bc" make 5 bytes with their NULs. If access throws midway, the keys
        // gathered so far are still returned.
        for (let i = 0; i < localStorage.length; ++i) all += localStorage.key(i) + String.fromCharCode(0);
    } catch (e) {
    }
    const size = lengthBytesUTF8(all) + 2;
    const out = _malloc(size);
    stringToUTF8(all, out, size);
    HEAPU8[out + size - 1] = 0;
    return out;
});
// clang-format on

std::string Take(char* text) {
    // The pointer must not be null, which Get checks first, and it is dead after this call.
    std::string out(text);
    std::free(text);
    return out;
}
}  // namespace

std::optional<std::string> LocalStorageArea::Get(const std::string& key) const {
    char* value = StorageGet(key.c_str());
    if (!value) return std::nullopt;
    return Take(value);
}

bool LocalStorageArea::Set(const std::string& key, const std::string& value) {
    return StorageSet(key.c_str(), value.c_str()) != 0;
}

void LocalStorageArea::Remove(const std::string& key) { StorageRemove(key.c_str()); }

std::vector<std::string> LocalStorageArea::Keys() const {
    char* all = StorageKeys();
    std::vector<std::string> keys;
    // Steps over the key just added and its NUL; the extra NUL ends the walk.
    for (const char* at = all; *at; at += keys.back().size() + 1) keys.emplace_back(at);
    std::free(all);
    return keys;
}

}  // namespace medley
