/*
 * Turns the text of an ads script into a flat list of load entries, throwing std::invalid_argument
 * at the first line it cannot accept. Load reads the file and hands its text to Parse, which works
 * line by line: it cuts the comment, splits the rest into words, takes a repeat count off the end
 * and then reads from the left. A line's entries are added only once all its words are accounted
 * for, and a throw discards whatever was gathered before it.
 */
#include "engine/platform/AdScript.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/core/Quote.h"
#include "engine/core/TextFile.h"
#include "engine/core/TextSplit.h"

namespace medley {

namespace {
constexpr int kMaxRepeat = 10000;
// Far more loads than any run makes; repeats past it would only fill memory.
constexpr std::size_t kMaxEntries = 1'000'000;

// CodeNamed and CodeList both walk this list, so an AdErrorCode left out of it can be neither
// parsed nor offered in the error text.
constexpr std::array kCodes = {
    AdErrorCode::Unspecified,     AdErrorCode::NoFill,       AdErrorCode::AdLoadFailed,
    AdErrorCode::AdDisplayFailed, AdErrorCode::NetworkError, AdErrorCode::NetworkTimeout,
    AdErrorCode::NoNetwork,       AdErrorCode::FullscreenAdAlreadyShowing, AdErrorCode::FullscreenAdNotReady,
};

struct FormatName {
    const char* name;
    AdFormat format;
};
constexpr std::array kFormats = {
    FormatName{"interstitial", AdFormat::Interstitial},
    FormatName{"rewarded", AdFormat::Rewarded},
    FormatName{"rewardedInterstitial", AdFormat::RewardedInterstitial},
    FormatName{"banner", AdFormat::Banner},
    FormatName{"mrec", AdFormat::MRec},
};

// Compares with the exact text ToString gives, so case counts: NoFill is found, nofill is not.
std::optional<AdErrorCode> CodeNamed(const std::string& name) {
    for (AdErrorCode c : kCodes)
        if (ToString(c) == name) return c;
    return std::nullopt;
}

std::string CodeList() {
    std::string list;
    for (AdErrorCode c : kCodes) list += (list.empty() ? "" : ", ") + std::string(ToString(c));
    return list;
}

// "x3" gives 3; anything else nothing.
std::optional<int> RepeatCount(const std::string& word) {
    if (word.size() < 2 || word[0] != 'x') return std::nullopt;
    int n = 0;
    for (size_t i = 1; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return std::nullopt;
        n = n * 10 + (word[i] - '0');
        // Stopping here keeps a long run of digits from overflowing n. For x99999 the result is
        // 10001, which Parse rejects as out of range rather than treating the word as no count at
        // all.
        if (n > kMaxRepeat) return kMaxRepeat + 1;
    }
    return n;
}
}  // namespace

AdScript AdScript::Load(const std::string& path) {
    std::string problem;
    const auto text = TextFile::Read(path, TextFile::kMegabyte, problem);
    if (!text) throw std::invalid_argument("cannot read ads script " + Quote::Of(path) + ": " + problem);
    return Parse(*text, path);
}

AdScript AdScript::Parse(const std::string& text, const std::string& source) {
    AdScript script;
    int number = 0;
    for (const std::string_view raw : TextSplit::Lines(text)) {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line. Blank and comment-only
        // lines are skipped but have already been counted, so reported numbers match the file.
        std::vector<std::string> words = TextSplit::Words(raw.substr(0, raw.find('#')));
        if (words.empty()) continue;
        const auto fail = [&](const std::string& why) {
            return std::invalid_argument(source + ":" + std::to_string(number) + ": " + why + " in " + Quote::Of(raw));
        };

        int repeat = 1;
        // Taken off first so that the checks below see only the load: 'banner fill x3' leaves two
        // words and repeat at 3, while x0 is refused.
        if (auto n = RepeatCount(words.back())) {
            if (*n < 1 || *n > kMaxRepeat) throw fail("the repeat count must be from x1 to x" + std::to_string(kMaxRepeat));
            repeat = *n;
            words.pop_back();
            if (words.empty()) throw fail("a repeat count needs a load before it");
        }
        Entry entry;
        entry.line = number;
        const auto format = std::find_if(kFormats.begin(), kFormats.end(),
                                         [&](const FormatName& f) { return words[0] == f.name; });
        if (format == kFormats.end())
            throw fail("unknown format " + Quote::Of(words[0]) +
                       " (interstitial, rewarded, rewardedInterstitial, banner or mrec)");
        entry.format = format->format;
        if (words.size() < 2) throw fail("missing 'fill' or 'fail CODE' after the format");

        const auto code = [&](size_t at, const char* after) {
            if (at >= words.size()) throw fail(std::string("missing an error code after '") + after + "'");
            if (auto c = CodeNamed(words[at])) return *c;
            throw fail("unknown error code " + Quote::Of(words[at]) + " (" + CodeList() + ")");
        };
        // Index of the first word not yet read. 'rewarded fill display-fail NoFill' moves it to 4,
        // so a fifth word would be refused as unexpected.
        size_t next = 2;
        if (words[1] == "fail") {
            entry.loadError = code(2, "fail");
            next = 3;
        } else if (words[1] != "fill") {
            throw fail("expected 'fill' or 'fail CODE', not " + Quote::Of(words[1]));
        } else if (words.size() > 2) {
            // Tested before the word itself, so a banner or mrec line with anything after 'fill'
            // gets this message.
            if (!IsFullscreen(entry.format)) throw fail("display results are for full-screen formats only");
            if (words[2] == "display-fail") {
                entry.displayError = code(3, "display-fail");
                next = 4;
            } else if (words[2] == "close-early") {
                entry.closeEarly = true;
                next = 3;
            } else {
                throw fail("expected 'display-fail CODE' or 'close-early' after 'fill', not " + Quote::Of(words[2]));
            }
        }
        if (next < words.size()) throw fail("unexpected " + Quote::Of(words[next]));
        // Checked before the insert, so the list never grows past the limit, even for one large
        // repeat.
        if (script.entries_.size() + static_cast<size_t>(repeat) > kMaxEntries)
            throw fail("the script holds more than " + std::to_string(kMaxEntries) + " loads");
        script.entries_.insert(script.entries_.end(), static_cast<size_t>(repeat), entry);
    }
    return script;
}

}  // namespace medley
