#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AdErrorInfo.h"
#include "engine/platform/AdInfo.h"

namespace medley {

// Scripted answers of a simulated ad network, one a line; `#` starts a comment:
//   FORMAT fill [display-fail CODE | close-early] [xN]
//   FORMAT fail CODE [xN]
// FORMAT is interstitial, rewarded, rewardedInterstitial, banner or mrec; CODE an AdErrorCode
// name (NoFill, NetworkError, ...). `display-fail` makes the filled ad fail when shown, `close-early`
// has the viewer close it halfway through its countdown (full-screen formats only); xN repeats the
// line N times. Each load of a format takes that format's next entry.
class AdScript {
public:
    struct Entry {
        AdFormat format = AdFormat::Interstitial;
        // Empty: the load fills.
        std::optional<AdErrorCode> loadError;
        std::optional<AdErrorCode> displayError;
        bool closeEarly = false;
        int line = 0;
    };

    // Throws std::invalid_argument naming `source`, the line number and what was wrong.
    static AdScript Parse(const std::string& text, const std::string& source);
    // Also throws when the file cannot be read.
    static AdScript Load(const std::string& path);

    // In file order, repeats spelled out.
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace medley
