/*
 * Checks that a race written as text by `ReplayCode` reads back as the same race, stays short, and
 * is refused when it breaks a rule. The two directions fail differently: `Encode` throws, while
 * `Decode` returns no code and a text naming the problem. `Race` builds well-formed samples, and
 * `Seal` turns hand-made bytes into text that gets past the damage check, so that the checks on
 * single fields can be reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/ReplayCode.h"

namespace medley {
namespace {

using Button = ReplayCode::Button;

// A press holds its button as a plain byte, which lets the refusal test below also store a number
// that is no button.
std::uint8_t B(Button b) { return static_cast<std::uint8_t>(b); }

// Starts the race on frame 1 and puts the other presses from frame 46 on, `gap` apart: three
// presses with a gap of 150 fall on frames 46, 196 and 346. Buttons go round 0 to 5, and every
// third press carries the flag.
ReplayCode Race(int level, std::uint32_t seed, int cap, int presses, std::uint32_t gap) {
    ReplayCode code{.level = level, .seed = seed, .cap = cap};
    code.presses.push_back({1, B(Button::start), false});
    for (int i = 0; i < presses; ++i)
        code.presses.push_back({1 + 45 + static_cast<std::uint32_t>(i) * gap, static_cast<std::uint8_t>(i % 6), i % 3 == 0});
    return code;
}

TEST(ReplayCodeTest, EveryKindOfRaceComesBackAsItWasWritten) {
    const std::vector<ReplayCode> races = {
        Race(1, 0, 5, 0, 0),
        Race(46, 3, 5, 20, 150),
        Race(999'999, UINT32_MAX, 10, 50, 2000),   // the largest of everything, gaps past two bytes
        Race(12, 1u << 31, 1, 3, 0),                // presses in one frame, in order
        ReplayCode{.level = 7, .seed = 9, .cap = 7, .presses = {{1, B(Button::touch), false},
                                                                {30, B(Button::settings), false},
                                                                {31, B(Button::settingsClose), true},
                                                                {ReplayCode::kMaxFrame, B(Button::start), true}}},
    };
    for (const ReplayCode& race : races) {
        const std::string text = race.Encode();
        SCOPED_TRACE(text);
        // The cast matters because `isalnum` is undefined for a negative `char`.
        for (const char c : text) ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
        const auto back = ReplayCode::Decode(text);
        ASSERT_TRUE(back.code) << back.problem;
        EXPECT_EQ(*back.code, race);
        // Writing the decoded race again must give the same text, so nothing is lost or reordered
        // on the way.
        EXPECT_EQ(back.code->Encode(), text);
    }
}

TEST(ReplayCodeTest, ALevel46RaceOfTwentyPressesFitsInSixtyFourCharacters) {
    // Presses up to about thirteen seconds apart cost two bytes each.
    EXPECT_LE(Race(46, 40, 10, 20, 800).Encode().size(), 64u);
    // The larger seed takes three varint bytes instead of one, since 2,000,000 is just under 2^21.
    EXPECT_LE(Race(46, 2'000'000, 10, 20, 800).Encode().size(), 64u);
}

TEST(ReplayCodeTest, WhatNoCodeCanHoldIsRefusedWhenWriting) {
    // Limits are tried one step outside: levels 0 and 1,000,000, caps 0 and 11, one frame past
    // `kMaxFrame`, and button `kButtons`. The other rows go back in time or mark a touch as sent
    // by a key.
    const std::vector<ReplayCode> bad = {
        ReplayCode{.level = 0},
        ReplayCode{.level = 1'000'000},
        ReplayCode{.cap = 0},
        ReplayCode{.cap = 11},
        ReplayCode{.presses = {{5, 0, false}, {4, 0, false}}},
        ReplayCode{.presses = {{ReplayCode::kMaxFrame + 1, 0, false}}},
        ReplayCode{.presses = {{5, ReplayCode::kButtons, false}}},
        ReplayCode{.presses = {{5, B(Button::touch), true}}},
    };
    for (const ReplayCode& race : bad) EXPECT_THROW(race.Encode(), std::invalid_argument);
}

TEST(ReplayCodeTest, ABadCodeSaysWhatIsWrongWithIt) {
    const std::string good = Race(46, 3, 5, 20, 150).Encode();
    std::string flipped = good;
    // Picks whichever letter is not there already, so the text really changes.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    std::string swapped = good;
    std::swap(swapped[5], swapped[6]);
    // Swapping two equal characters would change nothing, and the "damaged" row would then fail
    // for the wrong reason.
    ASSERT_NE(swapped, good);
    // Format 1 and cap 5 share the first byte, followed by level 1, seed 3 and no presses.
    const std::vector<std::uint8_t> v1Level1 = {0x15, 0x01, 0x03};
    struct Case {
        std::string text;
        std::string says;
    };
    // Varints carry seven bits a byte, lowest first: 0xC0, 0x84, 0x3D is 64 + 512 + 999,424 =
    // 1,000,000, one past the highest level.
    const std::vector<Case> cases = {
        {"", "empty"},
        {std::string(ReplayCode::kMaxChars + 1, 'A'), "too long"},
        {good.substr(0, good.size() - 1), ""},  // cut: damaged, or no whole bytes
        {good.substr(0, good.size() - 4), ""},
        {good.substr(0, 20), ""},
        {good.substr(0, 1), "letters"},  // one character is no whole byte
        {"AAA", "too short"},
        {flipped, "damaged"},
        {swapped, "damaged"},
        {good + "A", "damaged"},  // a zero byte more
        {good + "=", "letters"},
        {"abc def", "letters"},
        {std::string(good).replace(3, 1, "+"), "letters"},  // base64, not base64url
        {ReplayCode::Seal({0x25, 0x01, 0x03}), "newer version of Medley (format 2)"},
        {ReplayCode::Seal({0xF5, 0x01, 0x03}), "format 15"},
        {ReplayCode::Seal({0x05, 0x01, 0x03}), "format 0"},
        {ReplayCode::Seal({0x10, 0x01, 0x03}), "cap 0"},
        {ReplayCode::Seal({0x1B, 0x01, 0x03}), "cap 11"},
        {ReplayCode::Seal({0x15, 0x00, 0x03}), "no level"},
        {ReplayCode::Seal({0x15, 0xC0, 0x84, 0x3D, 0x03}), "no level"},    // 1,000,000
        {ReplayCode::Seal({0x15, 0x81, 0x00, 0x03}), "no level"},          // a padded varint
        {ReplayCode::Seal({0x15}), "no level"},
        {ReplayCode::Seal({0x15, 0x01}), "seed"},
        {ReplayCode::Seal({0x15, 0x01, 0x80, 0x80, 0x80, 0x80, 0x10}), "seed"},  // 2^32
        {ReplayCode::Seal({0x15, 0x01, 0x03, 0x80}), "cut short"},
        {ReplayCode::Seal({0x15, 0x01, 0x03, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x02}),
         "cut short"},  // past 64 bits
        {ReplayCode::Seal({0x15, 0x01, 0x03, 0x94, 0x84, 0xAF, 0x5F}), "run past"},  // one frame too far
        {ReplayCode::Seal({0x15, 0x01, 0x03, 0x0F}), "touch sent by a key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto back = ReplayCode::Decode(c.text);
        EXPECT_FALSE(back.code);
        // An empty `says` is found in any text, so those rows only require that decoding fails.
        EXPECT_NE(back.problem.find(c.says), std::string::npos) << back.problem;
    }
    EXPECT_TRUE(ReplayCode::Decode(ReplayCode::Seal(v1Level1)).code) << "a race with no press is still a race";
}

}  // namespace
}  // namespace medley
