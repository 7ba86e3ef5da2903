#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace medley {

// One entry of a scene list, drawn uniformly from the shared generator; null (with a log line
// naming the component) when the list is empty, which the scene must not allow.
template <class T>
const T* PickRandom(const std::vector<T>& entries, const Component& picker, const char* listName) {
    if (entries.empty()) {
        Log::Debug(picker.TypeName() + " on " + picker.gameObject().name + ": " + listName + " is empty; nothing picked");
        return nullptr;
    }
    return &entries[static_cast<size_t>(Random::Range(0, static_cast<int>(entries.size())))];
}

}  // namespace medley
