#pragma once
#include "engine/platform/ShareRequest.h"

namespace medley {

// The system's sheet for sending files and text to another app. It stays up on its own; the
// result arrives later through the request's handler.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(ShareRequest request) = 0;
};

}  // namespace medley
