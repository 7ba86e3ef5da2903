#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <array>
#include <limits>

#include <glm/glm.hpp>

namespace medley {

class RectTransform;
class Text;

// The panel after a won race: shows the level's base coins, swings a needle over a bonus meter
// (x5 in the narrow centre, x3 beside it, x2 elsewhere), offers a rewarded ad for the bonus and
// the next-level button after a moment; either way it pays out, fades to white and loads the next
// level.
class WinPanel : public Component {
public:
    static inline Ref<WinPanel> ins;

    static constexpr float kNextButtonDelay = 1.4f;
    static constexpr float kCoinFeedbackSeconds = 2.25f;
    static constexpr float kFadeSeconds = 0.5f;

    // Scene settings.
    // Turns about its z axis.
    Ref<RectTransform> rotaterHolder;
    // The needle's z angle at the left and the right end of its swing.
    glm::vec2 rotatorRanges{-80.0f, 80.0f};
    float rotateTime = 0.8f;
    Ref<Text> bonusValueText;
    Ref<Text> defaultWinText;
    // Expected inactive in the scene.
    Ref<GameObject> netLevelButton;
    Ref<GameObject> doubleCoinsButton;
    Ref<GameObject> bonusAreaMeter;
    // Switched on when the payout begins; carries the coin feedback.
    Ref<GameObject> coinsBonus;

    int initialValue = 1;
    int currentMultiplier = 1;
    bool activateBar = false;
    // The needle's last angle from the centre, 0..180.
    float currentZRot = 0.0f;

    // The meter's zones outward from the centre: each pays its multiplier for angles from the
    // centre below its bound; the meter's picture is drawn from the same table.
    struct Zone {
        float below;
        int multiplier;
    };
    static constexpr std::array<Zone, 3> kZones{{
        {7.5f, 5},
        {21.0f, 3},
        {std::numeric_limits<float>::infinity(), 2},
    }};

    // The needle's angle from the centre for its z Euler angle in [0, 360).
    static float AngleFromCentre(float eulerZ);
    static int ZoneMultiplier(float angleFromCentre);

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void SetInitialValue(int value);
    void OnNextLevelButtonPressed();
    void OnDoubleCoinsPressed();
    // The rewarded ad the double-coins button asked for paid out: the payout takes the zone the
    // needle was in at the press.
    void MarkRewardGranted() { rewardGranted_ = true; }
    // The coins the payout credits, settled when it begins; -1 before.
    int payoutAmount() const { return payoutAmount_; }

private:
    Sequence ShowNextButton();
    Sequence SweepNeedle();
    Sequence PayAndReload();
    void ReadZone();

    // The payout runs once, however many presses or ad rewards arrive.
    bool paying_ = false;
    bool rewardGranted_ = false;
    // The zone under the needle when an ad was shown for it; 1 until then.
    int adMultiplier_ = 1;
    int payoutAmount_ = -1;
};

}  // namespace medley
