#pragma once
#include <functional>
#include <string>

namespace medley {

class AdsManager;
class Scene;
class SettingsHolder;
class Transform;

// The settings panel with its toggles "sfx", "music" and "vibration", the "reload" and
// "settings-close" buttons, the "link" to the maker's other games at `moreGames` and, small in the
// card's corner, "ads-debugger" (the ad manager's mediationDebuggerButton); then the "settings" gear in the top-left corner, over the menu, the
// race, the panels and the open settings, so one tap on it always opens or closes them. The gear
// goes under what gearParent makes when it is its turn (the screen's safe area).
class SettingsContent {
public:
    static SettingsHolder& Add(Scene& scene, Transform& canvas, const std::function<Transform&()>& gearParent,
                               AdsManager& ads, const std::string& moreGames);
};

}  // namespace medley
