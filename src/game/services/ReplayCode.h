#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace medley {

struct DecodedReplay;

// A race written down small enough to send: what it was played on (level, seed, the multiplier
// cap) and every press that steered it, as frames since the scene loaded. Text form: base64url
// (no padding) of
//   byte    format version (high four bits) and the cap (low four bits)
//   varint  level
//   varint  seed
//   varint  per press: frames since the previous press x 20 + button x 2 + (1 when a key sent it)
//   2 bytes CRC-16/CCITT of the byte count and everything before it, high byte first
// Varints are little-endian base-128 with no padding bytes. Every later format keeps the check at
// the end and the version in the first byte's high bits, so an older game can say which it is.
// Knows nothing of the engine: a code is checked whole before any race is built from it.
class ReplayCode {
public:
    static constexpr int kVersion = 1;
    static constexpr int kMaxCap = 10;
    static constexpr int kMaxLevel = 999'999;
    static constexpr int kStateButtons = 6;
    // A code longer than this is not one the game made.
    static constexpr std::size_t kMaxChars = 4096;
    // About 46 hours at 60 frames a second: far past any race, well inside the frame counter.
    static constexpr std::uint32_t kMaxFrame = 10'000'000;

    enum class Button : std::uint8_t {
        // 0 to 5: the level's state buttons, left to right.
        start = 6,
        touch = 7,  // a touch anywhere (the first lesson's wait); never by key
        settings = 8,
        settingsClose = 9,
    };
    static constexpr int kButtons = 10;

    struct Press {
        std::uint32_t frame = 0;  // frames counted since the scene loaded; the first frame is 1
        std::uint8_t button = 0;  // a state button's index, or a Button
        bool key = false;         // sent between frames by a key rather than by the pointer in a frame
        bool operator==(const Press&) const = default;
    };

    int level = 1;
    std::uint32_t seed = 0;
    int cap = 5;
    std::vector<Press> presses{};  // in frame order

    bool operator==(const ReplayCode&) const = default;

    // Throws std::invalid_argument for a race no code can hold (a value out of range, presses out
    // of order); what the game records always fits.
    std::string Encode() const;

    static DecodedReplay Decode(std::string_view text);
    // The text of any bytes with their check appended: how Encode ends, and how a test writes a
    // code Encode would refuse to.
    static std::string Seal(std::vector<std::uint8_t> bytes);

    static bool IsStateButton(std::uint8_t button) { return button < kStateButtons; }
};

struct DecodedReplay {
    std::optional<ReplayCode> code;
    std::string problem;  // why there is none, in words for the player: "it is damaged ..."
};

}  // namespace medley
