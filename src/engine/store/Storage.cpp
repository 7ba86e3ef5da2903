/*
 * Serves one process-wide store: the installed pointer, which is not owned, or else an in-memory
 * default built on first use.
 */
#include "engine/store/Storage.h"

#include <memory>

#include "engine/store/MemoryStore.h"

namespace medley {

namespace {
std::unique_ptr<MemoryStore>& DefaultStore() {
    static std::unique_ptr<MemoryStore> store = std::make_unique<MemoryStore>();
    return store;
}
KeyValueStore* installed = nullptr;
}  // namespace

KeyValueStore& Storage::store() { return installed ? *installed : *DefaultStore(); }

void Storage::Use(KeyValueStore* store) { installed = store; }

void Storage::UseFreshMemory() {
    // Assigning here destroys the previous default store and its contents.
    DefaultStore() = std::make_unique<MemoryStore>();
    installed = nullptr;
}

}  // namespace medley
