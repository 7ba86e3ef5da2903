/*
 * Collects the presses of one scene load and turns them into an address that can be shared. Awake
 * takes the seed and the frame that presses are counted from, then listens to the UI's clicks;
 * Clicked and Touched feed Add until PanelShown closes the record. Code, ReplayAddress and
 * ShareRace read the result, and all three rest on WhyNoCode, whose empty answer means the record
 * can be written as a code.
 */
#include "game/services/RaceRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/content/ButtonNames.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/RaceEvents.h"
#include "game/ui/StattePressButton.h"

namespace medley {

namespace {
using ReplayButton = ReplayCode::Button;

// State buttons get nullopt here; Clicked then finds them by their place in LevelManager's list.
std::optional<std::uint8_t> NamedButton(const std::string& name) {
    if (name == ButtonNames::start) return static_cast<std::uint8_t>(ReplayButton::start);
    if (name == ButtonNames::settings) return static_cast<std::uint8_t>(ReplayButton::settings);
    if (name == ButtonNames::settingsClose) return static_cast<std::uint8_t>(ReplayButton::settingsClose);
    return std::nullopt;
}
}  // namespace

void RaceRecorder::Awake() {
    if (!instance) instance = this;
    // Before anything of this load has drawn a number or stepped the clock.
    fresh_ = Random::drawsSinceSeed() == 0 && Time::fixedStepRemainder() == 0.0 && Time::timeScale == 1.0f;
    code_.seed = Random::seed();
    loadFrame_ = Time::frameCount();
    // Room for any race's presses, so a race's frames take nothing from the heap.
    code_.presses.reserve(kPressesReserved);
    // The observer captures a raw this, so OnDestroy has to swap in an empty one before the
    // recorder is gone.
    scene().System<UiSystem>().ObserveClicks([this](Button& b, bool betweenFrames) { Clicked(b, betweenFrames); });
}

void RaceRecorder::OnDestroy() {
    if (instance.get() == this) {
        scene().System<UiSystem>().ObserveClicks({});
        instance = nullptr;
    }
}

void RaceRecorder::Clicked(Button& button, bool betweenFrames) {
    if (finished_) return;
    if (const auto named = NamedButton(button.gameObject().name)) {
        // Level and cap are taken at the first start press only; a later one is still added as a
        // press. The cap loses its fraction before the clamp: 5.7 gives 5, 0.4 gives 1 and 12
        // gives 10.
        if (*named == static_cast<std::uint8_t>(ReplayButton::start) && !started_) {
            started_ = true;
            if (GameManager::instance) code_.level = GameManager::instance->currentLevelNumber;
            if (LevelManager::instance)
                code_.cap = std::clamp(static_cast<int>(LevelManager::instance->multiplyRange.y), 1, ReplayCode::kMaxCap);
        }
        Add(*named, betweenFrames);
        return;
    }
    if (!LevelManager::instance) return;
    const auto& buttons = LevelManager::instance->buttons;
    for (std::size_t i = 0; i < buttons.size() && i < ReplayCode::kStateButtons; ++i)
        if (buttons[i] && buttons[i]->gameObject().GetComponent<Button>() == &button)
            Add(static_cast<std::uint8_t>(i), betweenFrames);
}

// For a load at frame 1200, a press at frame 1350 is written as 150.
void RaceRecorder::Add(std::uint8_t button, bool key) {
    const long frame = std::max(0L, Time::frameCount() - loadFrame_);
    // A press past what a code can hold spoils the whole code, not just that press.
    if (frame > static_cast<long>(ReplayCode::kMaxFrame)) tooLong_ = true;
    else code_.presses.push_back({static_cast<std::uint32_t>(frame), button, key});
}

void RaceRecorder::Touched() {
    if (instance && !instance->finished_) instance->Add(static_cast<std::uint8_t>(ReplayButton::touch), false);
}

// finished_ is never cleared, so further panels of the same load change nothing.
void RaceRecorder::PanelShown() {
    if (instance) instance->finished_ = true;
}

std::optional<ReplayCode> RaceRecorder::Code() const {
    if (!WhyNoCode().empty()) return std::nullopt;
    return code_;
}

// The flags go first because the length test has to encode the whole race.
std::string RaceRecorder::WhyNoCode() const {
    if (!fresh_) return "this race did not begin from a seed of its own";
    if (!started_ || !finished_) return "the race has not ended";
    if (tooLong_ || code_.Encode().size() > ReplayCode::kMaxChars) return "the race is too long to write down";
    return "";
}

// The code's base64url letters need no escaping in a query.
std::string RaceRecorder::ReplayAddress() const {
    const auto code = Code();
    return code ? replayPage + "?replay=" + code->Encode() : "";
}

void RaceRecorder::ShareRace() {
    const std::string address = ReplayAddress();
    if (address.empty()) {
        Log::Debug("Share race: " + WhyNoCode());
        return;
    }
    ShareRequest request;
    request.subject = "A Medley race";
    request.text = address;
    request.onResult = [](ShareResult result, const std::string& chosenApp) {
        Log::Debug("Share result: " + std::string(ToString(result)) + ", selected app: " + chosenApp);
    };
    Platform::shareSheet().Share(std::move(request));
    // Emitted whatever result the share sheet reports. The field is only a view, valid because the
    // request took its own copy of address.
    RaceEvents::Emit("share", [&] { return RaceEvents::Fields{{"race", std::string_view(address)}}; });
}

}  // namespace medley
