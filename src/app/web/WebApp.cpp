/*
 * Runs the game in the page: Start builds everything once, Frame then advances and draws it, and
 * Status and RectOf report on it as JSON. Start reads the address first, because a replay code,
 * seed, script or still frame decides the store, the ads and the drivers that are wired before the
 * scene loads. Frame fits the canvas, settles the render scale and the time step, and hands both
 * input and step to GameFrame, whose beforeStep hook drives the script and the built-in player.
 * Race events come back through OnRaceEvent, which keeps what Status later shows.
 */
#include "app/web/WebApp.h"

#include <emscripten/emscripten.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "app/frame/PauseOverlay.h"
#include "app/web/PageOptions.h"
#include "app/web/PageReplay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "game/content/GameScene.h"
#include "game/core/GameManager.h"
#include "game/services/RaceRecorder.h"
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
    // These marks are read from one clock, so the time a stage took is the difference between its
    // mark and the one before.
    startup_["main"] = emscripten_get_now();
    if (auto problem = setup_.LoadSettings()) {
        error = *problem;
        return false;
    }
    startup_["settings"] = emscripten_get_now();
    if (!canvas_.Open(error)) return false;
    startup_["context"] = emscripten_get_now();
    // Has to follow canvas_.Open, which makes the WebGL context current; the renderer's GL calls
    // need one.
    if (!renderer_.Init(error)) return false;
    startup_["renderer"] = emscripten_get_now();
    const PageOptions page = PageOptions::FromAddress();
    if (const auto code = PageReplay::FromAddress()) {
        // A code that cannot be opened leaves replay_ empty, so the page says why and goes on to
        // start the ordinary game.
        auto opened = ReplaySession::Open(*code);
        if (opened.session) replay_ = std::move(opened.session);
        else PageReplay::Say(opened.problem);
    }
    // The address wins over the settings file, and either one pins the scale. With neither, the
    // governor is left free to choose it in Frame.
    if (page.renderScale) scale_.Pin(*page.renderScale);
    else if (!setup_.settings().renderScaleAuto) scale_.Pin(setup_.settings().renderScale);
    renderer_.SetRenderScale(scale_.scale());
    // A clock seed is logged, so the page's run can be replayed with ?seed=.
    const std::uint32_t seed =
        replay_ ? replay_->seed() : page.seed ? *page.seed : Random::SeedFromClock(AppSetup::kWindowedSeeds);
    // A replay's own seed comes first, then ?seed=, then the clock. The same value also goes to
    // the ads and the built-in player below.
    setup_.SeedNextLoad(seed);
    // A replay plays on a store of its own: the browser's is not touched.
    auto store = replay_ ? replay_->MakeStore() : page.Store(storage_);
    AppSetup::Ads ads = setup_.DefaultAds(seed);
    // The built-in player does not close ads; on its runs they close themselves, as in `medley sim`.
    ads.autoClose = page.autoplay || replay_ || page.frames;
    setup_.SetReplayPage(PageReplay::PageAddress());
    setup_.Wire(std::move(store), &vibration_, ads);
    Platform::UseShareSheet(&share_);
    Platform::UseUrlOpener(&links_);
    // Outside the store's own keys, which it lists by their prefix. A replay keeps no reminders.
    if (!replay_) {
        notifications_.emplace(StoredNotifications::InStorage(storage_, "medley-notifications"));
        for (const Notification& n : notifications_->TakeDue(std::chrono::system_clock::now()))
            Log::Debug("notification shown: " + n.title + ": " + n.text);
        // Platform is given a pointer into the optional, so notifications_ must not be reset or
        // emplaced again while it is in use.
        Platform::UseNotifications(&*notifications_);
    }
    if (page.autoplay) {
        bot_.emplace(seed, page.reactionSeconds, 0.0);
        // A still of a panel needs the panel to stay.
        bot_->tapsPanels = !page.frames;
        bot_->tapsAds = page.autoplayAds;
    }
    if (page.script) {
        // An unreadable script does not stop the start: scriptPlayer_ stays empty, the problem is
        // shown on the page and the game runs without it.
        std::string problem;
        script_ = SimScript::Read(*page.script, "script", problem);
        if (script_) scriptPlayer_.emplace(*script_);
        else PageReplay::Say(problem);
    }
    stillAt_ = page.frames;
    // Registered before the scene is loaded, so that events raised during the load are counted
    // too. The callback captures this, so the WebApp must stay at one address.
    RaceEvents::Listen([this](const std::string& ev, const RaceEvents::Fields& fields) { OnRaceEvent(ev, fields); });

    scene_ = std::make_unique<Scene>();
    capture_ = std::make_unique<RendererScreenCapture>(renderer_, *scene_);
    Platform::UseScreenCapture(capture_.get());
    Screen::SetSize(glm::vec2(canvas_.drawableSize()));
    startup_["wired"] = emscripten_get_now();
    scene_->RegisterScene(GameScene::kIndex, setup_.Builder(true, true));
    scene_->LoadScene(GameScene::kIndex);
    // The baseline for Frame's reload check. Taken after the first load, so that this load is not
    // mistaken for a reload, which would hold a still at once.
    loads_ = scene_->loadCount();
    startup_["scene"] = emscripten_get_now();
    frame_ = std::make_unique<GameFrame>(*scene_, &renderer_, clock_, &setup_.ads());
    frame_->SetHooks({.pausedPress = {},
                      .beforeStep =
                          [this](Scene& scene) {
                              // The script's previous touch is lifted before the built-in player
                              // acts and before new script actions run.
                              if (scriptPlayer_) scriptPlayer_->LiftTouch();
                              if (bot_) bot_->BeforeFrame(scene);
                              if (scriptPlayer_)
                                  if (auto problem = scriptPlayer_->RunDue(scene, stepped_)) PageReplay::Say(*problem);
                              // Raised after RunDue, so script frames count from 0: the first step
                              // runs the actions due at 0, the next those due at 1.
                              ++stepped_;
                          },
                      .pauseShown =
                          [this](bool paused) {
                              SetPageTitle(paused ? kPausedTitle : kTitle);
                              // The page's sound waits with the game, whatever brings the page back.
                              audio_.Hold(paused);
                          },
                      .replayEnded =
                          [](const std::string& problem) {
                              if (!problem.empty()) PageReplay::Say(problem);
                          }});
    input_ = std::make_unique<WebInput>(clock_, canvas_);
    // Waits until both frame_ and input_ exist, since the replay is played through the frame's
    // input.
    if (replay_) frame_->PlayReplay(*replay_, input_->frame(), setup_.store());
    audio_.Arm(scene_->System<AudioSystem>().mixer());
    // Reset here so that the first frame's elapsed time does not include the whole start.
    lastFrameMs_ = emscripten_get_now();
    return true;
}

void WebApp::Frame() {
    const double start = emscripten_get_now();
    if (firstFrameMs_ < 0.0) startup_["frame0"] = start;
    const double elapsed = (start - lastFrameMs_) / 1000.0;
    lastFrameMs_ = start;
    canvas_.Fit();
    // Read after Fit, which refreshes the insets for the canvas's present size.
    Screen::SetSafeInsets(canvas_.safeInsets());
    // On its side a phone shows the page's card over the paused game until it is turned back.
    if (canvas_.turned() && !clock_.paused()) input_->Pause();
    scale_.SetDrawableSize(canvas_.drawableSize());
    // Gets the real time between animation frames, not the step below, which is fixed or zero for
    // a still.
    scale_.OnFrame(elapsed);
    renderer_.SetRenderScale(scale_.scale());
    // A still steps one frame of the game's rate per animation frame up to its frame, then none.
    const double step = !stillAt_ ? elapsed : held_ || stepped_ >= *stillAt_ ? 0.0 : FrameClock::FrameSeconds();
    // Frames well before the still are stepped without being drawn. If the margin were 3 and N
    // were 100, drawing would begin once stepped_ is 97.
    if (stillAt_) frame_->SetDrawing(stepped_ + GameFrame::kDrawnBeforeStill >= *stillAt_);
    if (frame_->Run(input_->frame(), step, canvas_.drawableSize())) {
        // Both figures grow together and only when Run returns true, so workMs_ / frames_ is the
        // mean work per counted frame.
        ++frames_;
        workMs_ += emscripten_get_now() - start;
    }
    if (scene_->loadCount() != loads_) {
        loads_ = scene_->loadCount();
        if (bot_) bot_->OnSceneLoaded();
        held_ = stillAt_.has_value();
    }
    // Once set, the step stays 0.0. With frames=0 the very first call already steps nothing and
    // ends held.
    if (stillAt_ && stepped_ >= *stillAt_) held_ = true;
    if (firstFrameMs_ < 0.0) firstFrameMs_ = emscripten_get_now();
    // The frames after the first, which may wait on what the first left for later.
    ++calls_;
    if (calls_ == 2 || calls_ == 10) startup_["frame" + std::to_string(calls_)] = emscripten_get_now();
}

// Counts each event by name and keeps the latest panel, result and tutorial for Status. Fields an
// event lacks fall back to an empty string or 0.
void WebApp::OnRaceEvent(const std::string& ev, const RaceEvents::Fields& fields) {
    ++events_[ev];
    if (ev == "panel") panel_ = fields.value("name", "");
    if (ev == "result") result_ = {{"outcome", fields.value("outcome", "")}, {"multiplier", fields.value("multiplier", 0LL)}};
    if (ev == "tutorial") tutorial_ = fields.ToJson().dump();
    if (bot_) bot_->OnRaceEvent(ev, fields);
}

std::string WebApp::RectOf(const std::string& name) const {
    GameObject* g = scene_ ? scene_->Find(name, false) : nullptr;
    if (!g || !g->GetComponent<RectTransform>()) return "null";
    const UiRect r = RectTransform::Of(*g).ScreenRect();
    // Drawable pixels to CSS pixels. The lower bound of 1 avoids dividing by zero while the canvas
    // has no size yet.
    const glm::vec2 perPixel = canvas_.cssSize() / glm::max(glm::vec2(canvas_.drawableSize()), glm::vec2(1.0f));
    // UI rectangles are measured from the bottom, CSS from the top. On a drawable 1280 high, an
    // upper edge at 1180 gives 100, which is 50 CSS pixels at a device ratio of 2.
    const float top = static_cast<float>(canvas_.drawableSize().y) - r.max().y;
    return nlohmann::json{r.min.x * perPixel.x, top * perPixel.y, r.size.x * perPixel.x, r.size.y * perPixel.y}.dump();
}

std::string WebApp::Status() const {
    // Until Start has built the frame, there may be no wired store to read, so the page gets an
    // empty object.
    if (!frame_) return "{}";
    const GameManager* game = GameManager::instance.get();
    const glm::ivec2 drawable = canvas_.drawableSize();
    return nlohmann::json{{"frames", frames_},
                          {"workMs", workMs_},
                          {"firstFrameMs", firstFrameMs_},
                          {"startup", startup_},
                          {"level", game ? game->currentLevelNumber : 0},
                          {"savedLevel", SavedProgress::SavedLevel(setup_.store())},
                          {"panel", panel_},
                          {"result", result_},
                          {"replaying", frame_->replaying()},
                          {"replayCode", RaceRecorder::instance && RaceRecorder::instance->Code()
                                             ? RaceRecorder::instance->Code()->Encode()
                                             : ""},
                          {"events", events_},
                          {"paused", clock_.paused()},
                          {"held", held_},
                          {"audio", audio_.started()},
                          {"audioState", audio_.state()},
                          {"tutorial", tutorial_},
                          {"renderScale", scale_.scale()},
                          {"renderScaleChanges", scale_.changes()},
                          {"safeInsets", {Screen::safeInsets().x, Screen::safeInsets().y, Screen::safeInsets().z,
                                          Screen::safeInsets().w}},
                          {"drawable", {drawable.x, drawable.y}}}
        .dump();
}

}  // namespace medley
