#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/store/KeyValueStore.h"
#include "game/content/SceneSettings.h"

namespace medley {

class AdScript;
class Vibration;

// The one set-up every front-end makes around its scene: the settings file, the store that keeps
// progress, the platform services and the simulated ad network. It must outlive the scene; going,
// it takes them all down again, so the next run in the process starts as a new process would.
class AppSetup {
public:
    struct Ads {
        double fill = 1.0;
        double latency = 0.0;
        std::uint32_t seed = 0;
        // Nobody is there to close a shown ad (headless runs, pictures).
        bool autoClose = false;
        const AdScript* script = nullptr;
    };

    AppSetup() = default;
    ~AppSetup();
    AppSetup(const AppSetup&) = delete;
    AppSetup& operator=(const AppSetup&) = delete;

    // The overrides over the defaults; the message names what is wrong. The game's own file must be
    // there as much as one the user named: without it the game would run on other tuning unsaid.
    std::optional<std::string> LoadSettings(const std::string& path = DefaultSettingsPath());
    const SceneSettings& settings() const { return settings_; }
    // The settings' own fill rate and latency, for the given network seed.
    Ads DefaultAds(std::uint32_t seed) const { return {settings_.adFillRate, settings_.adLatency, seed}; }

    // Installs the store, the vibration (null: the recording one) and a simulated ad network, on
    // fresh platform services. Once, after LoadSettings.
    void Wire(std::unique_ptr<KeyValueStore> store, Vibration* vibration, const Ads& ads);
    KeyValueStore& store() const { return *store_; }
    SimulatedAdNetwork& ads() const { return *ads_; }

    // Builds the game scene with these settings and, when asked, the ad screens over it. A
    // window's or page's scene (windowed) has the pause and replay screens too, and every load of
    // it is a race of its own: the shared generator freshly seeded (from the clock, below 2^14 so
    // that a shared race's code stays short; or as SeedNextLoad says) and the fixed steps started
    // afresh, so any race played there can be written as a replay code.
    SceneBuilder Builder(bool adScreens, bool windowed = false);
    // Where a shared race is played (the page's own address, in the page).
    void SetReplayPage(std::string address) { settings_.replayPage = std::move(address); }
    // The seed of the next load only (a replay's, or the page's ?seed=).
    void SeedNextLoad(std::uint32_t seed) { nextSeed_ = seed; }
    static constexpr std::uint32_t kWindowedSeeds = 1u << 14;

    static std::string DefaultSettingsPath();

private:
    SceneSettings settings_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<SimulatedAdNetwork> ads_;
    std::optional<std::uint32_t> nextSeed_;
};

}  // namespace medley
