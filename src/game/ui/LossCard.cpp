/*
 * Fills in the loss panel once each time it is enabled, from the cause and the progress UIManager
 * holds at that moment. Nothing is refreshed while the panel stays open, so both must be set
 * before it is activated. The cause picks the title, the tip and the winner's place on the bar,
 * and each widget left unset is skipped.
 */
#include "game/ui/LossCard.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace medley {

namespace {
const char* TipFor(UIManager::LossCause cause) {
    switch (cause) {
        case UIManager::LossCause::trip: return "Tap Hurdle before you reach the bars";
        case UIManager::LossCause::fall: return "Pick the move each area asks for";
        case UIManager::LossCause::opponent: break;
    }
    return "Every right move keeps your speed up";
}
}  // namespace

std::string LossCard::TitleFor(UIManager::LossCause cause, float playerProgress) {
    switch (cause) {
        case UIManager::LossCause::trip: return "Tripped!";
        case UIManager::LossCause::fall: return "Off the track!";
        case UIManager::LossCause::opponent: break;
    }
    if (playerProgress >= 1.0f - kCloseShare) return "So close!";
    if (playerProgress >= 0.6f) return "Almost there";
    return "Beaten this time";
}

void LossCard::OnEnable() {
    const UIManager* ui = UIManager::instance.get();
    if (!ui) return;
    // A loss with no recorded cause is told as one to an opponent.
    const UIManager::LossCause cause = ui->lossCause().value_or(UIManager::LossCause::opponent);
    const float you = ui->playerProgress();
    // An opponent who won is at the line, whatever it last reported.
    const float winner = cause == UIManager::LossCause::opponent ? 1.0f : ui->leaderProgress();
    if (title) title->SetText(TitleFor(cause, you));
    // Rounded down, so a player stopped at 0.996 reads 99% and not a finished track.
    const int percent = static_cast<int>(std::floor(you * 100.0f));
    if (distance) distance->SetText("You ran " + std::to_string(percent) + "% of the track");
    if (tip) tip->SetText(TipFor(cause));
    if (winnerWord) winnerWord->SetText(cause == UIManager::LossCause::opponent ? "Winner" : "Leader");
    if (fill) fill->SetFillAmount(you);
    // Progress maps linearly onto the bar: with ends at -200 and 200, 0.25 lands at -100.
    const auto x = [this](float progress) { return barStartX + (barEndX - barStartX) * progress; };
    if (playerMarker) playerMarker->SetAnchoredPosition({x(you), playerMarker->anchoredPosition().y});
    if (winnerMarker) winnerMarker->SetAnchoredPosition({x(winner), winnerMarker->anchoredPosition().y});
}

}  // namespace medley
