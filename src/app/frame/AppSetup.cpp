/*
 * Connects the store, the vibration and the simulated ads to the engine's global services and
 * hands out the function that builds each scene. Wire has to run before Builder, which takes the
 * ad network's address at that moment. The function also holds this object's address, so AppSetup
 * must outlive it.
 */
#include "app/frame/AppSetup.h"

#include "app/frame/AdScreens.h"
#include "app/frame/PauseOverlay.h"
#include "app/frame/ReplayOverlay.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Storage.h"
#include "game/content/GameScene.h"

namespace medley {

AppSetup::~AppSetup() {
    // Without a store there is nothing to unhook. Otherwise the globals let go while the members
    // still exist, since a destructor's body runs before its members are destroyed.
    if (!store_) return;
    store_->SetWriteObserver({});
    Storage::Use(nullptr);
    Platform::Reset();
}

std::optional<std::string> AppSetup::LoadSettings(const std::string& path) {
    return settings_.LoadOverrides(path);
}

void AppSetup::Wire(std::unique_ptr<KeyValueStore> store, Vibration* vibration, const Ads& ads) {
    Platform::Reset();
    Platform::UseVibration(vibration);
    // Its own generator: the ads never move the game's random numbers.
    ads_ = std::make_unique<SimulatedAdNetwork>(ads.fill, ads.latency, ads.seed);
    ads_->autoClose = ads.autoClose;
    if (ads.script) ads_->UseScript(*ads.script);
    Platform::UseAdNetwork(ads_.get());
    store_ = std::move(store);
    Storage::Use(store_.get());
}

SceneBuilder AppSetup::Builder(bool adScreens, bool windowed) {
    return [this, settings = settings_, ads = adScreens ? ads_.get() : nullptr, windowed](Scene& s) {
        if (windowed) {
            // A seed set beforehand serves one build: exchange empties it, so the next load seeds
            // from the clock.
            if (nextSeed_) Random::Seed(*std::exchange(nextSeed_, std::nullopt));
            else Random::SeedFromClock(kWindowedSeeds);
            Time::AlignFixedSteps();
        }
        GameScene::Build(s, settings);
        if (ads) AdScreens::Add(s, *ads);
        if (windowed) {
            PauseOverlay::Add(s);
            ReplayOverlay::Add(s);
        }
    };
}

std::string AppSetup::DefaultSettingsPath() { return std::string(MEDLEY_ASSETS_DIR) + "/settings.json"; }

}  // namespace medley
