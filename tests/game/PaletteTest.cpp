#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "game/content/Palette.h"
#include "game/content/RacerFigure.h"

namespace medley {
namespace {

// How the colours look to someone with no working L cones (protanopia) or M cones (deuteranopia):
// the full-severity matrices of Machado, Oliveira and Fernandes (2009), applied in linear RGB.
enum class Vision { Normal, Protan, Deutan };
constexpr glm::mat3 kProtan{0.152286f, 0.114503f, -0.003882f, 1.052583f, 0.786281f, -0.048116f,
                            -0.204868f, 0.099216f, 1.051998f};
constexpr glm::mat3 kDeutan{0.367322f, 0.280085f, -0.011820f, 0.860646f, 0.672501f, 0.042940f,
                            -0.227968f, 0.047413f, 0.968881f};

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// CIE L*a*b* (D65) of an sRGB colour as seen with that vision.
glm::vec3 Lab(const glm::vec4& srgb, Vision vision) {
    glm::vec3 rgb{ToLinear(srgb.x), ToLinear(srgb.y), ToLinear(srgb.z)};
    if (vision == Vision::Protan) rgb = kProtan * rgb;
    if (vision == Vision::Deutan) rgb = kDeutan * rgb;
    rgb = glm::clamp(rgb, 0.0f, 1.0f);
    const glm::vec3 xyz{0.4124f * rgb.x + 0.3576f * rgb.y + 0.1805f * rgb.z,
                        0.2126f * rgb.x + 0.7152f * rgb.y + 0.0722f * rgb.z,
                        0.0193f * rgb.x + 0.1192f * rgb.y + 0.9505f * rgb.z};
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    const glm::vec3 n{f(xyz.x / 0.95047f), f(xyz.y), f(xyz.z / 1.08883f)};
    return {116.0f * n.y - 16.0f, 500.0f * (n.x - n.y), 200.0f * (n.y - n.z)};
}

float DeltaE(const glm::vec4& a, const glm::vec4& b, Vision vision) {
    return glm::length(Lab(a, vision) - Lab(b, vision));
}

using Named = std::pair<const char*, glm::vec4>;

// Every pair across (or within, when `against` is empty) the groups, under every vision.
void ExpectApart(const std::vector<Named>& group, const std::vector<Named>& against, float minimum) {
    for (const Vision vision : {Vision::Normal, Vision::Protan, Vision::Deutan}) {
        const char* seen = vision == Vision::Normal ? "normal" : vision == Vision::Protan ? "protanopia" : "deuteranopia";
        for (size_t i = 0; i < group.size(); ++i) {
            const std::vector<Named>& others = against.empty() ? group : against;
            for (size_t j = against.empty() ? i + 1 : 0; j < others.size(); ++j)
                EXPECT_GE(DeltaE(group[i].second, others[j].second, vision), minimum)
                    << group[i].first << " vs " << others[j].first << " with " << seen;
        }
    }
}

const std::vector<Named> kAreas{{"track", Palette::track},
                                {"water", Palette::water},
                                {"skate", Palette::skate},
                                {"vault", Palette::vault},
                                {"sand", Palette::sand}};
const std::vector<Named> kRacers{
    {"player", Palette::player}, {"opponentA", Palette::opponentA}, {"opponentB", Palette::opponentB}};

// Two colours that differ only along the red-green axis merge; blue against yellow survives.
TEST(Palette, TheSimulationMergesWhatRedGreenBlindnessConfuses) {
    const glm::vec4 olive = Palette::Rgb(0x8C8C00), green = Palette::Rgb(0x00A000);
    EXPECT_GT(DeltaE(olive, green, Vision::Normal), 40.0f);
    EXPECT_LT(DeltaE(olive, green, Vision::Deutan), 8.0f);
    EXPECT_LT(DeltaE(olive, green, Vision::Protan), 8.0f);
    EXPECT_GT(DeltaE(Palette::player, Palette::coin, Vision::Deutan), 50.0f);
    EXPECT_GT(DeltaE(Palette::player, Palette::coin, Vision::Protan), 50.0f);
}

// A delta E of 15 or more tells two flat colours apart at a glance; racers on the ground they run
// on also differ by shape, so a smaller gap serves there.
TEST(Palette, AreasRacersAndButtonsStayDistinctForRedGreenColourBlindPlayers) {
    {
        SCOPED_TRACE("areas");
        ExpectApart(kAreas, {}, 15.0f);
    }
    {
        SCOPED_TRACE("racers");
        ExpectApart(kRacers, {}, 15.0f);
    }
    {
        SCOPED_TRACE("racers in their jumping kit");
        std::vector<Named> jumping;
        for (const auto& [name, colour] : kRacers) jumping.push_back({name, RacerFigure::JumpKit(colour)});
        ExpectApart(jumping, {}, 15.0f);
    }
    {
        SCOPED_TRACE("racers on the ground");
        ExpectApart(kRacers, kAreas, 10.0f);
    }
    {
        SCOPED_TRACE("button face, its selection glow and its white picture and label");
        ExpectApart({{"face", Palette::player}, {"glow", Palette::coin}, {"ink", Palette::board}}, {}, 15.0f);
    }
    {
        SCOPED_TRACE("coins on the track");
        ExpectApart({{"coin", Palette::coin}}, {{"track", Palette::track}, {"skate", Palette::skate}}, 15.0f);
    }
}

}  // namespace
}  // namespace medley
