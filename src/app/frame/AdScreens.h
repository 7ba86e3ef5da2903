#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace medley {

class Scene;
class SimulatedAdNetwork;
class Image;
class Text;

// What the simulated ad network puts on screen, drawn as the SDK on a phone would draw it: a
// full-screen ad for the house's own game with a ring of the time left, a close button once the ad
// may close (a rewarded one may be skipped before, for no reward), the banner strip along the
// bottom (the HUD keeps that band free, so it never covers the state buttons) and the mediation
// debugger listing each ad unit. A view only: it reads the network each frame and tells it when
// the player closes something.
class AdScreens : public Component {
public:
    // A top canvas for the ad screens in this scene load.
    static AdScreens& Add(Scene& scene, SimulatedAdNetwork& network);

    static constexpr float kBannerHeight = 100.0f;
    static constexpr int kSortOrder = 100;

    void Update() override;

private:
    void Refresh();

    SimulatedAdNetwork* network_ = nullptr;
    Ref<GameObject> card_, banner_, debugger_, ring_, close_, skip_;
    Ref<Text> countdown_, ringSeconds_, debuggerList_;
    Ref<Image> ringLeft_;
};

}  // namespace medley
