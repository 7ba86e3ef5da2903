#pragma once
#include "engine/platform/ShareSheet.h"

namespace medley {

// A desktop has no share sheet: the picture stays where the game saved it, in the per-user cache
// folder, and the path is reported on standard output and in the log; a shared race's address is
// printed the same way.
class DesktopShareSheet : public ShareSheet {
public:
    void Share(ShareRequest request) override;
};

}  // namespace medley
