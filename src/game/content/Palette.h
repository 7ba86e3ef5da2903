/*
 * Defines the shared colours as compile-time constants, so users of one name stay in step when its
 * value changes. Rgb is also open to callers that need a one-off colour or a partly clear one.
 */
#pragma once
#include <glm/glm.hpp>

namespace medley {

// Colours safe for red-green colour blindness; areas also differ by shape and motion.
namespace Palette {
// Splits the low 24 bits into three bytes and scales each to 0..1: 0xE69F00 gives 230, 159 and 0,
// or about 0.90, 0.62 and 0. Higher bits are dropped, so opacity comes only from alpha.
constexpr glm::vec4 Rgb(unsigned hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}
constexpr glm::vec4 track = Rgb(0xD55E00);
constexpr glm::vec4 laneLine = Rgb(0xFFFFFF);
constexpr glm::vec4 hurdleBar = Rgb(0xFFFFFF);
constexpr glm::vec4 hurdlePost = Rgb(0x202020);
constexpr glm::vec4 water = Rgb(0x56B4E9);
constexpr glm::vec4 skate = Rgb(0x7A7A7A);
constexpr glm::vec4 skateEdge = Rgb(0xF0E442);
constexpr glm::vec4 vault = Rgb(0xE69F00);
constexpr glm::vec4 sand = Rgb(0xE8D8A8);
constexpr glm::vec4 board = Rgb(0xFFFFFF);
constexpr glm::vec4 player = Rgb(0x0072B2);
constexpr glm::vec4 opponentA = Rgb(0xCC79A7);
constexpr glm::vec4 opponentB = Rgb(0x009E73);
constexpr glm::vec4 coin = Rgb(0xF0E442);
constexpr glm::vec4 outline = Rgb(0x1A1A1A);
constexpr glm::vec4 grass = Rgb(0x5FA35A);
constexpr glm::vec4 stand = Rgb(0xB8C4CC);
constexpr glm::vec4 podium = Rgb(0xF4F4F4);
constexpr glm::vec4 skyTop = Rgb(0x4A90D9);
constexpr glm::vec4 skyHorizon = Rgb(0xCDE7F7);
}  // namespace Palette

}  // namespace medley
