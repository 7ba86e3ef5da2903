#pragma once
#include "engine/platform/ShareSheet.h"

namespace medley {

// The browser's Web Share with the request's files (a PNG) where it can share files; otherwise
// the files download and the share counts as done. The result comes back on a later frame.
class WebShareSheet : public ShareSheet {
public:
    void Share(ShareRequest request) override;
    // From the page once Web Share settles (or the download started).
    // outcome: 0 not shared, 1 sent on by the browser's sheet, 2 saved as a download.
    void Finish(int id, int outcome);

private:
    int nextId_ = 1;
    std::vector<std::pair<int, ShareRequest::ResultHandler>> waiting_;
};

}  // namespace medley
