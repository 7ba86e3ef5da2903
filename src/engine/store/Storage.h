#pragma once
#include "engine/store/KeyValueStore.h"

namespace medley {

// The process's player store. Front-ends install the on-disk store at start; until then (tests,
// the simulator without --store) a fresh in-memory store serves.
class Storage {
public:
    static KeyValueStore& store();
    // The store must outlive its use; Use(nullptr) goes back to the in-memory default.
    static void Use(KeyValueStore* store);
    // A fresh in-memory store, for a run that must start from nothing.
    static void UseFreshMemory();
};

}  // namespace medley
