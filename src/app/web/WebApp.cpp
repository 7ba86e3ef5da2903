#include "app/web/WebApp.h"

#include <emscripten/emscripten.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "app/frame/PauseOverlay.h"
#include "app/web/PageOptions.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "game/content/GameScene.h"
#include "game/core/GameManager.h"
#include "game/core/SavedProgress.h"

namespace medley {

namespace {
constexpr const char* kTitle = "Medley";
constexpr const char* kPausedTitle = "Medley (paused)";

// clang-format off
EM_JS(void, SetPageTitle, (const char* title), { document.title = UTF8ToString(title); });
// clang-format on
}  // namespace

bool WebApp::Start(std::string& error) {
    if (auto problem = setup_.LoadSettings()) {
        error = *problem;
        return false;
    }
    if (!canvas_.Open(error) || !renderer_.Init(error)) return false;
    renderer_.SetRenderScale(setup_.settings().renderScale);

    const PageOptions page = PageOptions::FromAddress();
    // A clock seed is logged, so the page's run can be replayed with ?seed=.
    const std::uint32_t seed = page.seed ? *page.seed : Random::SeedFromClock();
    Random::Seed(seed);
    auto store = page.Store(storage_);
    AppSetup::Ads ads = setup_.DefaultAds(seed);
    // The built-in player does not close ads; on its runs they close themselves, as in `medley sim`.
    ads.autoClose = page.autoplay;
    setup_.Wire(std::move(store), &vibration_, ads);
    Platform::UseShareSheet(&share_);
    Platform::UseUrlOpener(&links_);
    // Outside the store's own keys, which it lists by their prefix.
    notifications_.emplace(StoredNotifications::InStorage(storage_, "medley-notifications"));
    for (const Notification& n : notifications_->TakeDue(std::chrono::system_clock::now()))
        Log::Debug("notification shown: " + n.title + ": " + n.text);
    Platform::UseNotifications(&*notifications_);
    if (page.autoplay) bot_.emplace(seed, 0.25, 0.0);
    RaceEvents::Listen([this](const std::string& ev, const RaceEvents::Fields& fields) { OnRaceEvent(ev, fields); });

    scene_ = std::make_unique<Scene>();
    capture_ = std::make_unique<RendererScreenCapture>(renderer_, *scene_);
    Platform::UseScreenCapture(capture_.get());
    Screen::SetSize(glm::vec2(canvas_.drawableSize()));
    scene_->RegisterScene(GameScene::kIndex, setup_.Builder(true, true));
    scene_->LoadScene(GameScene::kIndex);
    loads_ = scene_->loadCount();
    frame_ = std::make_unique<GameFrame>(*scene_, &renderer_, clock_, &setup_.ads());
    frame_->SetHooks({.pausedPress = {},
                      .beforeStep =
                          [this](Scene& scene) {
                              if (bot_) bot_->BeforeFrame(scene);
                          },
                      .pauseShown = [](bool paused) { SetPageTitle(paused ? kPausedTitle : kTitle); }});
    input_ = std::make_unique<WebInput>(clock_, canvas_);
    audio_.Arm(scene_->System<AudioSystem>().mixer());
    lastFrameMs_ = emscripten_get_now();
    return true;
}

void WebApp::Frame() {
    const double start = emscripten_get_now();
    const double elapsed = (start - lastFrameMs_) / 1000.0;
    lastFrameMs_ = start;
    canvas_.Fit();
    if (frame_->Run(input_->frame(), elapsed, canvas_.drawableSize())) {
        ++frames_;
        workMs_ += emscripten_get_now() - start;
    }
    if (scene_->loadCount() != loads_) {
        loads_ = scene_->loadCount();
        if (bot_) bot_->OnSceneLoaded();
    }
    if (firstFrameMs_ < 0.0) firstFrameMs_ = emscripten_get_now();
}

void WebApp::OnRaceEvent(const std::string& ev, const RaceEvents::Fields& fields) {
    ++events_[ev];
    if (ev == "panel") panel_ = fields.value("name", "");
    if (bot_) bot_->OnRaceEvent(ev, fields);
}

std::string WebApp::Status() const {
    if (!frame_) return "{}";
    const GameManager* game = GameManager::instance.get();
    const glm::ivec2 drawable = canvas_.drawableSize();
    return nlohmann::json{{"frames", frames_},
                          {"workMs", workMs_},
                          {"firstFrameMs", firstFrameMs_},
                          {"level", game ? game->currentLevelNumber : 0},
                          {"savedLevel", SavedProgress::SavedLevel(setup_.store())},
                          {"panel", panel_},
                          {"events", events_},
                          {"paused", clock_.paused()},
                          {"audio", audio_.started()},
                          {"drawable", {drawable.x, drawable.y}}}
        .dump();
}

}  // namespace medley
