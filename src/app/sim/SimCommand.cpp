/*
 * Turns a command line into one headless run of the game scene and an exit code. Run has Parse
 * settle the flags into SimOptions, Wire fill a SimWiring with log, store, seed and ad set-up, and
 * Loop step frames until a stop rule holds. SimWiring is the shared state: Loop leaves the replay
 * code, or the reason there is none, in it, and Run reads that, the log's write error and the
 * store's unsaved writes afterwards. Wire has to succeed before Loop, which dereferences the log.
 */
#include "app/sim/SimCommand.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/cli/Args.h"
#include "app/cli/FilePaths.h"
#include "app/drive/Autoplay.h"
#include "app/drive/EventLog.h"
#include "app/drive/PlainNumber.h"
#include "app/drive/RunDriver.h"
#include "app/drive/RunEvents.h"
#include "app/drive/SimScript.h"
#include "app/frame/AppSetup.h"
#include "app/frame/ReplaySession.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/AdScript.h"
#include "engine/platform/Vibration.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "game/core/RaceEvents.h"
#include "game/core/SavedProgress.h"
#include "game/services/RaceRecorder.h"
#include "game/ui/StattePressButton.h"

namespace medley {


// The defaults quoted in this text are typed by hand and repeat those in Parse and StopRule, such
// as 250 ms, 300 s and 300 x N, so a default changed there has to be changed here as well.
const char* SimCommand::Help() {
    return "usage: medley sim [--level N] [--seed S] [--store PATH] [--events FILE] [--set KEY=VALUE]...\n"
           "                  [--frames N] [--settings FILE]\n"
           "                  [--script FILE | --autoplay [--reaction MS] [--mistakes P] [--autoplay-ads]]\n"
           "                  [--until result|panel|reload] [--max-seconds T] [--levels N]\n"
           "                  [--ads fill=F,latency=S] [--ads-script FILE] [--replay-out]\n"
           "       medley sim --replay CODE [--events FILE] [--settings FILE] [--max-seconds T] [--ads ...]\n"
           "Runs the game scene headless at exactly 1/60 s a frame and writes one JSON event a line.\n"
           "  --level N       level to build (stored as LevelSaveID before the first load; later loads go on from there;\n"
           "                  default: the store's saved level, 1 on a fresh store)\n"
           "  --seed S        seed of the shared random generator and of the autoplay player (default: from the clock)\n"
           "  --store PATH    use this store file, a plain path (default: a fresh in-memory store); another Medley\n"
           "                  using it is waited for 2 s, then the run plays on without saving\n"
           "  --events FILE   write events there, never the store ('-' or absent: standard output)\n"
           "  --set KEY=VALUE preset an int in the store before the scene loads (repeatable)\n"
           "  --frames N      frames to run without a script or autoplay (default 1)\n"
           "  --settings FILE scene settings overrides (default: assets/settings.json of the game)\n"
           "  --script FILE   one action a line: SECONDS ACTION [ARG]; # starts a comment. SECONDS is run time\n"
           "                  (frames since the first frame x 1/60); the action runs in the first frame at or past it.\n"
           "                  Actions: tap NAME (the UI button on the scene object of that name: start, restart,\n"
           "                  next, close, shop, shop-exit, settings, settings-close, sfx, music, vibration, reload,\n"
           "                  ads-debugger, share, rate, link, upgrade:SAVEID for the shop's upgrade stored under SAVEID,\n"
           "                  e.g. upgrade:MaxMultiplierLevel), press STATE (the state button of that state), touch\n"
           "                  (pointer down for a frame)\n"
           "  --autoplay      a built-in player: taps start, presses each area's state --reaction MS (default 250,\n"
           "                  game time) after the player enters it, a wrong one with probability --mistakes P\n"
           "                  (default 0), taps close / next / restart when they show; in a tutorial wait it touches the\n"
           "                  screen or presses the hand's button --reaction MS of real time after the wait begins\n"
           "  --autoplay-ads  the player also taps double on the win panel as soon as a rewarded ad is ready (the\n"
           "                  ad plays to its end and closes itself), else next once it shows\n"
           "  --until WHAT    with a script or autoplay, stop after the race result, the first panel, or (default)\n"
           "                  the first scene reload after the race\n"
           "  --max-seconds T stop at this run time (default 300)\n"
           "  --levels N      play on until N races are won (a lost level is played again) instead of --until;\n"
           "                  --max-seconds then defaults to 300 x N\n"
           "  --ads fill=F,latency=S  the simulated ad network: each load fills with probability F (0..1) and\n"
           "                  answers, like initialisation, after S real seconds (0..60); either part may be left\n"
           "                  out (default: AdNetwork.fillRate and AdNetwork.latency of the settings). A shown ad\n"
           "                  closes itself when its countdown ends (rewarded 5 s, interstitial 3 s)\n"
           "  --replay-out    once the first race's panel has shown, print its replay code on standard output\n"
           "                  (the events then need --events FILE); only a run's first race has one, and a race\n"
           "                  run with --settings plays back the same only with the same --settings\n"
           "  --replay CODE   play the race a replay code describes (its level, seed, multiplier cap and presses)\n"
           "                  on a store of its own, until it has its result and its panel; a code that cannot be\n"
           "                  played: one line, exit code 2\n"
           "  --ads-script FILE  scripted ad loads, one a line, used in order per format before the fill rate:\n"
           "                  FORMAT fill [display-fail CODE | close-early] [xN], or FORMAT fail CODE [xN];\n"
           "                  FORMAT: interstitial, rewarded, rewardedInterstitial, banner, mrec; CODE: NoFill,\n"
           "                  NetworkError, ... (an AdErrorCode name); # starts a comment\n"
           "Events (each with \"ev\", \"f\" frames since the first frame and \"t\" scaled seconds, three decimals):\n"
           "  start  {seed, level}                        first\n"
           "  track  {level, areas, buttons, racers, thirdLane, buttonSize, finishX, unlock{wait,state,progress}}\n"
           "         at every build of a track; areas: states between start and finish; buttons: the state buttons\n"
           "  press  {state, index}      a state button pressed (clicks and the race start's first button)\n"
           "  state  {racer, state}      a racer switched state (racers: player, opponent0, opponent1)\n"
           "  area   {racer, state, index}  a racer entered an area; index into the track's areas, -1 outside\n"
           "  good   {multiplier, cap}  /  bad {multiplier}   the multiplier after a good or bad action\n"
           "  jump   {racer, kind}  /  land {racer}           kind: air, obstacle or gymnastics\n"
           "  finish {racer}          result {outcome, multiplier}   outcome: win or loss\n"
           "  panel  {name}           win, loss or unlock\n"
           "  payout {base, zone, amount, via}  the win panel's coins: amount = base x zone; via next or reward\n"
           "  purchase {key, level, price}   a shop upgrade bought: its store key, the new level, the coins paid\n"
           "  ad     {format, event}   an ad manager handler ran: format interstitial, rewarded,\n"
           "         rewardedInterstitial, banner or mrec; event the handler's name, e.g. OnRewardedAdLoadedEvent\n"
           "  tutorial {wait, index} / {end}  a level-1 lesson stopped the game: wait tap (until a touch) or button\n"
           "         (until the hand's button is pressed), index counting the race's waits from 0; end: that wait ended\n"
           "  timescale {value}       the game clock's scale changed (0 stopped, 1 running), whoever changed it\n"
           "  burst  {coin} / {off}  the payout's coin burst: a coin came out (index from 0), the burst ended\n"
           "  notify {id, channel, title, in, repeat}  the daily reminder scheduled (in, repeat: seconds)\n"
           "  share  {path, width, height}  a screenshot saved and handed to the share sheet; {race} a race's\n"
           "         address (\"Share race\", tap share-race)\n"
           "  open   {url}            the rate or link button asked for an address\n"
           "  coins  {balance}  vibrate {ms}  sound {name}  reload {}\n"
           "  store  {key, value[, saved:false]}  every store write once it is over (saved:false: not in the file)\n"
           "  log    {text}           every debug-log line\n"
           "  end    {frames, level, coins, outcome, seconds}   last; outcome none when no result came\n"
           "Numbers are plain decimals. Files are read up to a size: settings and ad scripts 1 MB, scripts 10 MB.\n"
           "Bad arguments or a bad script line: one line on standard error and exit code 2; a bad settings file:\n"
           "exit code 1. Exit code 1 too when the event log could not be written or progress never reached the\n"
           "store file (the run plays on from memory).\n";
}

namespace {
// Gives every pulse the switch lets through to the event log.
class EventVibration : public Vibration {
public:
    // Keeps a reference, so the log has to outlive this object; SimWiring sees to that by
    // declaring log before vibration.
    explicit EventVibration(EventLog& log) : log_(log) {}

protected:
    void Pulse(int ms) override { log_.Emit("vibrate", {{"ms", ms}}); }

private:
    EventLog& log_;
};

// Loop asks in a fixed order: maxSeconds ends any run that has a player, then a replay's own end
// counts, then levels when it is above 0, and until comes last.
struct StopRule {
    enum class Until { Result, Panel, Reload } until = Until::Reload;
    long long levels = 0;  // 0: use `until`
    double maxSeconds = 300.0;
};

StopRule::Until ParseUntil(const std::string& what) {
    if (what == "result") return StopRule::Until::Result;
    if (what == "panel") return StopRule::Until::Panel;
    if (what == "reload") return StopRule::Until::Reload;
    throw UsageError("--until takes result, panel or reload, not " + Quote::Of(what));
}

// Returns a number from 0 to 1 or throws one message for whatever is wrong. Text that is not a
// plain number becomes -1 and fails the range test, and an exception from stod is swallowed to
// reach the same throw. "0.5" gives 0.5 with used at 3, its full length; "1.5" is read just as
// fully but lies above 1 and is refused.
double ParseFraction(const std::string& text, const std::string& what) {
    try {
        size_t used = 0;
        const double v = PlainNumber::Is(text, true) ? std::stod(text, &used) : -1.0;
        if (used == text.size() && v >= 0.0 && v <= 1.0) return v;
    } catch (const std::exception&) {
    }
    throw UsageError(what + " must be a number from 0 to 1, not " + Quote::Of(text));
}

struct AdsOptions {
    double fill;
    double latency;
};

// "fill=F,latency=S", either part optional, over the settings' values.
AdsOptions ParseAds(const std::string& text, AdsOptions options) {
    const auto fail = [&](const std::string& why) {
        return UsageError("--ads takes fill=F,latency=S (" + why + "), not " + Quote::Of(text));
    };
    // getline yields no last part after a closing comma and none at all for empty text, so the
    // loop would not notice either: "fill=0.5," would pass as "fill=0.5". An empty part in the
    // middle has no '=' and is refused below.
    if (text.empty() || text.back() == ',') throw fail("an empty part");
    std::istringstream parts(text);
    // Starts from the values passed in and overwrites the ones named: with fill 0.9 and latency 1
    // coming in, "latency=2" returns fill 0.9 and latency 2. A key given twice keeps its last
    // value.
    for (std::string part; std::getline(parts, part, ',');) {
        const auto eq = part.find('=');
        const std::string key = part.substr(0, eq);
        // Without an '=' the key holds the entire part, so a bare "fill" would pass the name test.
        // The npos test has to refuse it before eq + 1 is used, which would wrap to 0.
        if (eq == std::string::npos || (key != "fill" && key != "latency")) throw fail("unknown part " + Quote::Of(part));
        const std::string value = part.substr(eq + 1);
        double v = 0.0;
        // The throws in this block just jump to the catch below, which also takes stod's own
        // exceptions, so a bad number gets the same message whichever way it fails.
        try {
            size_t used = 0;
            if (!PlainNumber::Is(value, true)) throw std::invalid_argument("");
            v = std::stod(value, &used);
            if (used != value.size()) throw std::invalid_argument("");
        } catch (const std::exception&) {
            throw fail(key + " must be a number");
        }
        if (key == "fill") {
            // Negating the range also refuses a NaN, for which both comparisons are false; v < 0
            // || v > 1 would let one through.
            if (!(v >= 0.0 && v <= 1.0)) throw fail("fill must be from 0 to 1");
            options.fill = v;
        } else {
            if (!(v >= 0.0 && v <= 60.0)) throw fail("latency must be from 0 to 60 seconds");
            options.latency = v;
        }
    }
    return options;
}
// Everything the command line asks for, checked.
struct SimOptions {
    int chosenLevel = 0;  // 0: go on from the store's level
    // Read by Loop when nothing plays; with a script, autoplay or a replay the stop rule decides
    // instead.
    long long frames = 1;
    std::vector<std::pair<std::string, int>> presets;
    bool autoplay = false;
    bool autoplayAds = false;
    std::optional<SimScript> script;
    StopRule stop;
    // In seconds, though the flag is in milliseconds: Parse divides by 1000.
    double reaction = 0.25;
    double mistakes = 0.0;
    std::string settingsPath;
    // Over the settings' values, so applied once they are read.
    std::optional<std::string> ads;
    std::optional<std::string> adsScriptPath;
    std::string eventsPath = "-";
    std::optional<std::string> storePath;
    // Empty makes Wire take a seed from the clock, so a given seed of 0 stays distinct from none.
    std::optional<std::uint32_t> seed;
    // --replay: the race a code describes, played on a store of its own.
    std::optional<ReplaySession> replay;
    bool replayOut = false;

    // Decides which limit Loop obeys: frames when false, the stop rule when true. Inside Parse the
    // answer depends on which of the three have been read so far.
    bool playing() const { return autoplay || script.has_value() || replay.has_value(); }
};

// Order matters in places: the script is loaded before the --levels test asks playing(), levels is
// read before the --max-seconds default uses it, and the store path is found before
// FilePaths::Events is given it. --replay may come last because Run's flag table already sets it
// against --levels.
SimOptions Parse(const Args& args) {
    if (!args.positionals().empty()) throw UsageError("sim takes no argument " + Quote::Of(args.positionals()[0]));
    SimOptions o;
    // The default 0 lies below the smallest level accepted, 1, so it can only mean that the flag
    // was not given, and Wire then leaves the store's level alone. --levels uses 0 in the same
    // way.
    o.chosenLevel = static_cast<int>(args.Int("--level", 0, 1, SavedProgress::kMaxLevel));
    o.frames = args.Int("--frames", 1, 0, 10'000'000);
    o.presets = args.IntPresets();
    o.autoplay = args.Has("--autoplay");
    o.autoplayAds = args.Has("--autoplay-ads");
    if (auto path = args.Value("--script")) o.script = SimScript::Load(*path);
    if (args.Has("--levels") && !o.playing()) throw UsageError("--levels needs a player: --autoplay or --script");
    if (auto u = args.Value("--until")) o.stop.until = ParseUntil(*u);
    o.stop.levels = args.Int("--levels", 0, 1, 1'000'000);
    // Without the flag the limit grows with the levels asked for: --levels 5 gives 300 x 5 = 1500
    // s, and a levels of 0 is raised to 1 to give 300 s.
    o.stop.maxSeconds = static_cast<double>(args.Int("--max-seconds", 300 * std::max(1LL, o.stop.levels), 1, 1'000'000));
    o.reaction = static_cast<double>(args.Int("--reaction", 250, 0, 60'000)) / 1000.0;
    if (args.Has("--mistakes")) o.mistakes = ParseFraction(*args.Value("--mistakes"), "--mistakes");
    o.settingsPath = args.Value("--settings").value_or(AppSetup::DefaultSettingsPath());
    o.ads = args.Value("--ads");
    o.adsScriptPath = args.Value("--ads-script");
    o.storePath = FilePaths::Store(args, std::nullopt);
    o.eventsPath = FilePaths::Events(args, o.storePath);
    if (args.Has("--seed")) o.seed = static_cast<std::uint32_t>(args.Int("--seed", 0, 0, UINT32_MAX));
    o.replayOut = args.Has("--replay-out");
    if (o.replayOut && o.eventsPath == "-")
        throw UsageError("--replay-out prints the code on standard output: give the events a file with --events");
    if (auto text = args.Value("--replay")) {
        auto opened = ReplaySession::Open(*text);
        if (!opened.session) throw UsageError(opened.problem);
        // The seed is read through o.replay because opened.session has just been moved from.
        // Setting o.seed makes Wire seed the generator as the code says instead of from the clock.
        o.replay = std::move(opened.session);
        o.seed = o.replay->seed();
    }
    return o;
}

// What a run writes to and plays on, in the order it is taken down again: the set-up first (it
// still points at the vibration), the event log last.
struct SimWiring {
    // Opened only when the events go to a file. log keeps a reference to its stream, and Wire
    // hands out the addresses of other members, so a SimWiring has to stay where it was built.
    std::ofstream file;
    std::optional<EventLog> log;
    std::optional<EventVibration> vibration;
    std::optional<AdScript> adScript;
    AppSetup setup;
    // The seed in use, whether given, taken from a replay code or from the clock; Loop passes it
    // to the autoplay player too.
    std::uint32_t seed = 0;
    // Read back from the store once the presets and --level are in, for the start and end events.
    int level = 1;
    // The first race's, once its panel has shown; or why there is none.
    std::optional<std::string> replayCode;
    std::string noReplayCode = "no race reached its panel";
};

// False, with the message written, when the settings file is bad; throws UsageError for a bad
// argument that only the settings or the file system can judge.
bool Wire(const SimOptions& o, SimWiring& w) {
    // Settings come first because the ad defaults below are taken from them; --ads then replaces
    // just the parts it names.
    if (auto problem = w.setup.LoadSettings(o.settingsPath)) {
        std::cerr << "medley sim: " << *problem << "\n";
        return false;
    }
    AppSetup::Ads ads = w.setup.DefaultAds(0);
    if (o.ads) {
        const AdsOptions parsed = ParseAds(*o.ads, {ads.fill, ads.latency});
        ads.fill = parsed.fill;
        ads.latency = parsed.latency;
    }
    if (o.adsScriptPath) {
        // AdScript::Load signals trouble with invalid_argument, which is turned into a UsageError
        // here so that it ends the run like other bad arguments.
        try {
            w.adScript = AdScript::Load(*o.adsScriptPath);
        } catch (const std::invalid_argument& e) {
            throw UsageError(std::string("--ads-script: ") + e.what());
        }
    }

    // The events file is opened, and emptied, before the store is, so a path that cannot be
    // written ends the run before Wire opens a store file.
    if (o.eventsPath != "-") {
        w.file.open(o.eventsPath, std::ios::trunc);
        if (!w.file) throw UsageError("cannot write events to " + Quote::Of(o.eventsPath));
    }
    EventLog& log = w.log.emplace(o.eventsPath == "-" ? std::cout : w.file);

    // What the store says as it opens (a file kept aside, a value mended) follows the start event.
    std::vector<std::string> opening;
    std::unique_ptr<KeyValueStore> store;
    {
        // The sink is in place just while the store is built. It captures the local vector by
        // reference, so it must be gone before Wire returns; the lines it collected go out through
        // RunEvents::Start.
        const int sink = Log::AddSink([&](const std::string& text) { opening.push_back(text); });
        // A replay's own store is preferred, then the file named by --store; otherwise the run
        // plays in memory and leaves no store file.
        if (o.replay) store = o.replay->MakeStore();
        else if (o.storePath) store = std::make_unique<SqliteStore>(*o.storePath);
        else store = std::make_unique<MemoryStore>();
        Log::RemoveSink(sink);
    }
    // Presets go in before the chosen level, so --level has the last word over a --set of the
    // saved level's key. SavedLevel is read after both and so reports the level the run really
    // starts from.
    for (const auto& [key, value] : o.presets) store->SetInt(key, value);
    if (o.chosenLevel > 0) SavedProgress::ChooseLevel(*store, o.chosenLevel);
    w.level = SavedProgress::SavedLevel(*store);

    w.seed = o.seed ? *o.seed : Random::SeedFromClock();
    Random::Seed(w.seed);
    // The ad network and the game's random generator start from the same number, so one --seed
    // settles both.
    ads.seed = w.seed;
    ads.autoClose = true;
    // Points into w, so the script has to live as long as the set-up; the member order of
    // SimWiring provides that.
    if (w.adScript) ads.script = &*w.adScript;
    // The set-up takes over the store here and the local pointer is null from now on, so later
    // code reaches the store through w.setup.store().
    w.setup.Wire(std::move(store), &w.vibration.emplace(log), ads);
    RunEvents::Start(log, w.seed, w.level, opening);
    return true;
}

void Loop(const SimOptions& o, SimWiring& w) {
    EventLog& log = *w.log;
    // A copy, because the options are const while the session changes as frames and events reach
    // it.
    std::optional<ReplaySession> replay = o.replay;
    // Exists in every run, but the driver is given it only with --autoplay, so without that flag
    // it presses nothing.
    Autoplay bot(w.seed, o.reaction, o.mistakes);
    bot.tapsAds = o.autoplayAds;
    // The latest race's, for counting won levels.
    std::string lastOutcome = "none";
    bool sawPanel = false;
    // The callback captures replay, bot, lastOutcome and sawPanel by reference, so these have to
    // stay declared before events and outlive it.
    RunEvents events(log, w.setup.store(), [&](const std::string& ev, const RaceEvents::Fields& fields) {
        if (ev == "result") lastOutcome = fields.value("outcome", "none");
        // sawPanel is still false only at the first panel, so the code comes from the first race
        // and a later panel cannot replace it. That is why sawPanel is set after this test.
        // Without a recorder neither text is touched, and Run reports the reason SimWiring starts
        // with.
        if (ev == "panel" && !sawPanel && RaceRecorder::instance) {
            if (const auto code = RaceRecorder::instance->Code()) w.replayCode = code->Encode();
            else w.noReplayCode = RaceRecorder::instance->WhyNoCode();
        }
        if (ev == "panel") sawPanel = true;
        if (replay) replay->OnRaceEvent(ev);
        if (o.autoplay) bot.OnRaceEvent(ev, fields);
    });

    HeadlessRunner runner(w.setup.Builder(false));
    Scene& scene = runner.scene();
    scene.SetDrawn(false);
    RunDriver driver(runner, o.script ? &*o.script : nullptr, o.autoplay ? &bot : nullptr, &w.setup.ads());
    const StopRule& stop = o.stop;
    long long reloads = 0, wins = 0;
    // One turn is one frame: the limits are tested, a replay acts, the driver steps the game,
    // events looks at what came of it, and the other stop rules are tested. The limits come before
    // the step, so --frames 3 runs frames 0, 1 and 2, and --frames 0 goes straight to the end
    // event.
    for (long long f = 0;; ++f) {
        const double runTime = static_cast<double>(f) * HeadlessRunner::kFrameSeconds;
        if (log.writeError()) break;  // nobody would learn what happens next
        if (!o.playing() && f >= o.frames) break;
        // At 1/60 s a frame the default 300 s allows about 18000 frames. This also ends a run
        // whose script or player never gets as far as its stop rule.
        if (o.playing() && runTime >= stop.maxSeconds) break;
        // Comes before the step so that what the replay does counts for this frame. A returned
        // reason means the race cannot be played, and the throw leaves Loop without an end event.
        if (replay)
            if (auto why = replay->BeforeFrame(scene, static_cast<long>(f)))
                throw UsageError(ReplaySession::kCannotPlay + *why);
        driver.Step(f);
        // True when the scene was loaded anew. A win is counted here and not at the result, and
        // lastOutcome is then cleared so that a reload with no race in between counts nothing.
        // With --levels 2, a win, a loss and a win bring wins to 1, 1 and 2, and the run ends at
        // the third reload.
        if (events.AfterFrame(scene)) {
            ++reloads;
            if (lastOutcome == "win") ++wins;
            lastOutcome = "none";
            bot.OnSceneLoaded();
        }
        if (!o.playing()) continue;
        // Tested after the step, so the frame that brings the result or the panel is played in
        // full. The outcome is asked of events because lastOutcome may just have been cleared by
        // the reload above.
        const std::string& outcome = events.outcome();
        if (replay) {
            if (replay->over()) break;
        } else if (stop.levels > 0) {
            if (wins >= stop.levels) break;
        } else if ((stop.until == StopRule::Until::Result && outcome != "none") ||
                   (stop.until == StopRule::Until::Panel && sawPanel) ||
                   (stop.until == StopRule::Until::Reload && reloads > 0)) {
            break;
        }
    }
    // Reached from each break above, the time limit and a write error included. The first argument
    // is the engine's frame count times the frame length, so it is run time and not the scaled
    // clock.
    events.End(static_cast<double>(Time::frameCount()) * HeadlessRunner::kFrameSeconds, w.level);
}
}  // namespace

int SimCommand::Run(const std::vector<std::string>& words) {
    // The needs pairs tie the player's settings to --autoplay. A replay code brings its own level,
    // seed and presses and plays on its own store, so --replay is set against the flags that would
    // choose these, another player or another stop. A new flag of that kind belongs in this table
    // too.
    const Args args(words,
                    {"--level", "--seed", "--store", "--events", "--set", "--frames", "--settings", "--script", "--reaction",
                     "--mistakes", "--until", "--max-seconds", "--levels", "--ads",
                     "--ads-script", "--replay"},
                    {"--help", "--autoplay", "--autoplay-ads", "--replay-out"},
                    {.needs = {{"--reaction", "--autoplay"}, {"--mistakes", "--autoplay"}, {"--autoplay-ads", "--autoplay"}},
                     .excludes = {{"--script", "--autoplay"},
                                  {"--replay", "--script"},
                                  {"--replay", "--autoplay"},
                                  {"--replay", "--level"},
                                  {"--replay", "--seed"},
                                  {"--replay", "--store"},
                                  {"--replay", "--set"},
                                  {"--replay", "--levels"},
                                  {"--replay", "--until"},
                                  {"--replay", "--frames"},
                                  {"--replay", "--replay-out"}}});
    if (args.Has("--help")) {
        std::fputs(Help(), stdout);
        return 0;
    }
    const SimOptions options = Parse(args);
    SimWiring wiring;
    // Wire has already printed its message when it returns false, so only the exit code is left to
    // give; bad arguments do not return here but leave as UsageError.
    if (!Wire(options, wiring)) return 1;
    Loop(options, wiring);
    // Failures are gathered in a flag instead of returned at once, so a lost event log does not
    // keep a missing replay code or unsaved progress from being reported.
    bool failed = false;
    if (const auto& error = wiring.log->writeError()) {
        std::cerr << "medley sim: cannot write events to "
                  << (options.eventsPath == "-" ? "standard output" : Quote::Of(options.eventsPath)) << ": " << *error
                  << "\n";
        failed = true;
    }
    if (options.replayOut) {
        if (wiring.replayCode) {
            // Standard output carries nothing but the code here, since Parse refuses --replay-out
            // unless the events go to a file.
            std::cout << *wiring.replayCode << "\n" << std::flush;
        } else {
            std::cerr << "medley sim: --replay-out: no replay code: " << wiring.noReplayCode << "\n";
            failed = true;
        }
    }
    // The game played on from memory; whoever ran it must still learn that progress was lost.
    KeyValueStore& store = wiring.setup.store();
    // Saves once more before asking, since writes still waiting would otherwise be reported as
    // lost.
    store.Save();
    if (store.HasUnsavedWrites()) {
        std::cerr << "medley sim: progress did not reach " << options.storePath.value_or("the store")
                  << "; the run played on from memory\n";
        failed = true;
    }
    return failed ? 1 : 0;
}

}  // namespace medley
