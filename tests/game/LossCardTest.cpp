#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/LossCard.h"
#include "game/ui/UIManager.h"

namespace medley {
namespace {

using Cause = UIManager::LossCause;

TEST(LossCard, TheTitleSaysSoCloseOnlyNearTheLine) {
    const struct {
        Cause cause;
        float progress;
        const char* title;
    } cases[] = {
        {Cause::opponent, 0.97f, "So close!"},    {Cause::opponent, 0.9f, "So close!"},
        {Cause::opponent, 0.89f, "Almost there"}, {Cause::opponent, 0.6f, "Almost there"},
        {Cause::opponent, 0.3f, "Beaten this time"}, {Cause::trip, 0.95f, "Tripped!"},
        {Cause::fall, 0.2f, "Off the track!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        EXPECT_EQ(LossCard::TitleFor(c.cause, c.progress), c.title);
    }
}

// The panel of the real scene, opened after a race in which the player got 40% of the way and an
// opponent 90%: the bar shows both where they were, and how the race was lost.
TEST(LossCard, TheCardShowsHowFarThePlayerAndTheLeaderGot) {
    const struct {
        Cause cause;
        float leaderAt;  // on the bar, 0..1
        const char* title;
        const char* word;
    } cases[] = {{Cause::opponent, 1.0f, "Beaten this time", "Winner"}, {Cause::trip, 0.9f, "Tripped!", "Leader"}};
    for (const auto& c : cases) {
        GameSceneFixture game(5);
        UIManager& ui = *UIManager::instance;
        ui.UpdateProgressSlider(0.4f);
        ui.UpdateEnemyAvatarProgress(0.9f);
        ui.UpdateEnemyAvatarProgress(0.5f);  // the other opponent, further back
        ui.NoteLossCause(c.cause);
        ui.ShowLossPanel();
        game.runner->Step();
        const LossCard& card = *ui.lossPanel->GetComponent<LossCard>();
        EXPECT_EQ(card.title->text(), c.title);
        EXPECT_EQ(card.distance->text(), "You ran 40% of the track");
        EXPECT_EQ(card.winnerWord->text(), c.word);
        EXPECT_FLOAT_EQ(card.fill->fillAmount(), 0.4f);
        const float span = card.barEndX - card.barStartX;
        EXPECT_GT(span, 0.0f);
        EXPECT_NEAR(card.playerMarker->anchoredPosition().x, card.barStartX + 0.4f * span, 0.01f);
        EXPECT_NEAR(card.winnerMarker->anchoredPosition().x, card.barStartX + c.leaderAt * span, 0.01f);
        EXPECT_FALSE(ui.lossReasonText->text().empty());
    }
}

}  // namespace
}  // namespace medley
