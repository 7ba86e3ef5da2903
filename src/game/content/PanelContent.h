#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace medley {

class RectTransform;
class Scene;
class Sprite;
class Transform;
class UIManager;

// The panels a race ends on, each a centred card over a dimmed backdrop with one main button at
// its bottom, hidden until shown: win ("next"), loss ("restart") and skill unlock ("close").
// Each is wired into the HUD it is given.
class PanelContent {
public:
    static void AddWinPanel(Scene& scene, Transform& canvas, UIManager& ui);
    static void AddLossPanel(Scene& scene, Transform& canvas, UIManager& ui);
    static void AddUnlockSkillPanel(Scene& scene, Transform& canvas, UIManager& ui);
    // Dresses a hidden full-screen panel object with its backdrop and a titled card of the panels'
    // usual size; returns the card.
    static RectTransform& Card(Scene& scene, RectTransform& panel, const std::string& title);
    // The colour of the win meter's zone that pays this multiplier.
    static glm::vec4 MeterZoneColour(int multiplier);
    // The pictures that only the panels at a race's end show: nothing before a race needs them.
    static std::vector<std::shared_ptr<const Sprite>> AfterRacePictures();
};

}  // namespace medley
