#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/ui/UIManager.h"

namespace medley {

class RectTransform;
class Text;
class Image;

// What the loss panel says when it opens: a title that fits the race, how far the player got and
// where the winner was, drawn on a bar of the track with the finish at its end.
class LossCard : public Component {
public:
    Ref<Text> title;
    Ref<Text> distance;
    Ref<Text> tip;
    // The bar's fill up to the player, and the two markers riding along it.
    Ref<Image> fill;
    Ref<RectTransform> playerMarker;
    Ref<RectTransform> winnerMarker;
    // "Winner" over an opponent who crossed the line, "Leader" when the race was lost otherwise.
    Ref<Text> winnerWord;
    // The markers' anchored x at the start and at the finish.
    float barStartX = 0.0f;
    float barEndX = 1.0f;

    // The title for a race lost this way with the player this far along.
    static std::string TitleFor(UIManager::LossCause cause, float playerProgress);
    // Within this share of the track from the line a lost race was close.
    static constexpr float kCloseShare = 0.1f;

    void OnEnable() override;
};

}  // namespace medley
