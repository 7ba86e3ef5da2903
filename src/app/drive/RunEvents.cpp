/*
 * Writes what happens in a running game to an event log. The constructor hooks into the store, the
 * debug log, the time scale and the race events, and the destructor unhooks them, so those events
 * flow while the object exists. Reloads and finished tracks have no hook here: the driver has to
 * call AfterFrame after each frame to have them noticed. Start opens the log before the object is
 * needed, and End closes the run with the outcome kept from the race events.
 */
#include "app/drive/RunEvents.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/ui/StattePressButton.h"

namespace medley {

namespace {
// The text case returns a view into v, so v must stay alive until the event has been written.
EventLog::Fields::Value StoreValue(const KeyValueStore::Value& v) {
    if (const int* i = std::get_if<int>(&v)) return *i;
    return std::string_view(std::get<std::string>(v));
}

EventLog::Event TrackEvent(const LevelManager& level) {
    EventLog::Event areas = EventLog::Event::array();
    for (const GroundArea* area : level.TrackAreas()) areas.push_back(ToString(area->playerState));
    EventLog::Event buttons = EventLog::Event::array();
    for (const auto& b : level.buttons) buttons.push_back(ToString(b->playerState));
    // Buttons are made at their template size unless the level has four states.
    const bool resized = !level.buttons.empty() &&
                         RectTransform::Of(level.buttons.front()->gameObject()).sizeDelta() == glm::vec2(135.0f);
    return {
        {"level", GameManager::instance->currentLevelNumber},
        {"areas", areas},
        {"buttons", buttons},
        {"racers", level.is3Players ? 3 : 2},
        {"thirdLane", level.is3Players},
        {"buttonSize", resized ? EventLog::Event(135) : EventLog::Event(nullptr)},
        {"finishX", EventLog::Fixed(level.endLinePoint->transform().localPosition().x)},
        {"unlock",
         {{"wait", level.unlockSkillWait},
          {"state", ToString(level.skillToUnlock)},
          {"progress", EventLog::Fixed(level.unlockSkillLerpValue)}}},
    };
}
}  // namespace

RunEvents::RunEvents(EventLog& log, KeyValueStore& store, RaceListener also, bool echoLog) : log_(log), store_(store) {
    // Texts go to the log as views: each outlives its line, and a long copy would come from the heap.
    // Said once the write is over: a failed one carries saved:false, so the log never confirms a
    // save that did not happen.
    store_.SetWriteObserver([this](const std::string& key, const KeyValueStore::Value& v, bool saved) {
        if (saved) log_.Emit("store", {{"key", std::string_view(key)}, {"value", StoreValue(v)}});
        else log_.Emit("store", {{"key", std::string_view(key)}, {"value", StoreValue(v)}, {"saved", false}});
    });
    sink_ = Log::AddSink([this, echoLog](const std::string& text) {
        log_.Emit("log", {{"text", std::string_view(text)}});
        if (echoLog) std::fprintf(stderr, "%s\n", text.c_str());
    });
    Time::timeScale.Observe([this](float value) { log_.Emit("timescale", {{"value", EventLog::Fixed(value)}}); });
    RaceEvents::Listen([this, also = std::move(also)](const std::string& ev, const RaceEvents::Fields& fields) {
        log_.Emit(ev, fields);
        // Keeps the first outcome that comes. A result without an outcome field leaves "none", so
        // a later one can still set it.
        if (ev == "result" && outcome_ == "none") outcome_ = fields.value("outcome", "none");
        if (also) also(ev, fields);
    });
}

// Each hook holds this object's address, so all four have to be cleared before it goes. The log
// and the store are held by reference and must outlive it.
RunEvents::~RunEvents() {
    RaceEvents::Listen({});
    Time::timeScale.Observe({});
    Log::RemoveSink(sink_);
    store_.SetWriteObserver({});
}

void RunEvents::Start(EventLog& log, std::uint32_t seed, int level, const std::vector<std::string>& earlier) {
    log.Emit("start", {{"seed", seed}, {"level", level}});
    for (const std::string& text : earlier) log.Emit("log", {{"text", std::string_view(text)}});
}

// The first call takes the scene's load count as the baseline, so the initial load is no reload.
// With counts 1, 1, 2 over three calls, the third logs a reload and returns true. Several loads
// between two calls count as one.
bool RunEvents::AfterFrame(const Scene& scene) {
    bool reloaded = false;
    if (!loads_) loads_ = scene.loadCount();
    if (scene.loadCount() != *loads_) {
        loads_ = scene.loadCount();
        trackPending_ = true;
        reloaded = true;
        log_.Emit("reload");
    }
    // Stays pending for as many frames as the level needs to set its finish point, then logs the
    // track once per load.
    if (trackPending_ && LevelManager::instance && LevelManager::instance->endLinePoint) {
        log_.EmitJson("track", TrackEvent(*LevelManager::instance));
        trackPending_ = false;
    }
    return reloaded;
}

void RunEvents::End(double seconds, int fallbackLevel) {
    // The game may be gone by now; the caller's level and zero coins then stand in.
    const GameManager* game = GameManager::instance.get();
    log_.Emit("end", {{"frames", Time::frameCount()},
                      {"level", game ? game->currentLevelNumber : fallbackLevel},
                      {"coins", game ? game->currentCoinAmount : 0},
                      {"outcome", outcome_},
                      {"seconds", EventLog::Fixed(seconds)}});
}

}  // namespace medley
