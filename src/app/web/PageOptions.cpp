/*
 * Turns the query string of the page's address into a PageOptions and picks the key-value store
 * the visit plays on. A parameter's text comes from JavaScript through Text, and the numeric ones
 * go on through Number, which checks the range before a value is narrowed, scaled or made a flag.
 * Store runs later, on the finished options: it hands the level to GameManager, then wraps the
 * browser's storage or copies it into memory.
 */
#include "app/web/PageOptions.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <climits>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/BrowserStore.h"
#include "engine/store/MemoryStore.h"
#include "game/core/GameManager.h"

namespace medley {

namespace {
// clang-format off
EM_JS(char*, AddressParameter, (const char* name), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name));
    return value === null ? 0 : allocateUTF8(value);
});
// clang-format on

std::optional<std::string> Text(const char* name) {
    // Null means the parameter is absent; `?script=` with nothing after it gives an empty string
    // instead. The buffer was allocated on the JavaScript side and belongs to this function, so it
    // is copied and then freed.
    char* raw = AddressParameter(name);
    if (!raw) return std::nullopt;
    std::string text(raw);
    std::free(raw);
    return text;
}

std::optional<long long> Number(const char* name, long long min, long long max) {
    const auto given = Text(name);
    if (!given) return std::nullopt;
    const std::string& text = *given;
    long long value = 0;
    // from_chars stops at the first character it cannot use, so `12abc` parses as 12 and only the
    // end check refuses it.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && value >= min && value <= max) return value;
    Log::Debug(std::string("page address: ") + name + " takes a whole number from " + std::to_string(min) + " to " +
               std::to_string(max) + ", not '" + text + "'; left out");
    return std::nullopt;
}
}  // namespace

PageOptions PageOptions::FromAddress() {
    PageOptions o;
    o.autoplay = Number("autoplay", 0, 1).value_or(0) == 1;
    if (auto seed = Number("seed", 0, UINT32_MAX)) o.seed = static_cast<std::uint32_t>(*seed);
    // The upper bound leaves room for the level after it to fit an int.
    if (auto level = Number("level", 1, INT_MAX - 1)) o.level = static_cast<int>(*level);
    if (auto percent = Number("scale", 50, 100)) o.renderScale = static_cast<float>(*percent) / 100.0f;
    o.frames = Number("frames", 0, 1'000'000);
    if (auto ms = Number("reaction", 0, 60'000)) o.reactionSeconds = static_cast<double>(*ms) / 1000.0;
    o.autoplayAds = Number("autoplay-ads", 0, 1).value_or(0) == 1;
    o.script = Text("script");
    return o;
}

std::unique_ptr<KeyValueStore> PageOptions::Store(StorageArea& storage) const {
    GameManager::visitLevel = level;
    auto browser = std::make_unique<BrowserStore>(storage);
    if (!autoplay) return browser;
    auto copy = std::make_unique<MemoryStore>();
    // A key holding the other type reads as missing, so a marker default tells ints from texts.
    const std::string notText(1, '\0');
    for (const std::string& key : browser->Keys()) {
        const std::string text = browser->GetString(key, notText);
        if (text == notText) copy->SetInt(key, browser->GetInt(key));
        else copy->SetString(key, text);
    }
    return copy;
}

}  // namespace medley
