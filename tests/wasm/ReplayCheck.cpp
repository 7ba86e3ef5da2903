// Plays replay codes headless and prints what each race came to, one line a code:
//   CODE OUTCOME MULTIPLIER FRAMES EVENTS-HASH
// Built twice, natively and as WebAssembly (run under node), by scripts/replay-sameness, which
// compares the two: a race must come out the same, event for event, on every build.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "app/frame/AppSetup.h"
#include "app/frame/ReplaySession.h"
#include "app/drive/EventLog.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "game/core/RaceEvents.h"

namespace {

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    // Reading the bytes as unsigned keeps the hash the same on builds where plain char differs in
    // sign, and the 64-bit product wraps around identically on each.
    for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A code that cannot be played yields a line with the reason in place of a result, so the codes
// after it still run.
std::string Play(const std::string& text, const std::string& settings) {
    auto opened = medley::ReplaySession::Open(text);
    if (!opened.session) return text + " refused " + opened.problem;
    medley::ReplaySession& session = *opened.session;
    medley::AppSetup setup;
    if (auto problem = setup.LoadSettings(settings)) return text + " settings " + *problem;
    // Seeded before the scene is built, so random draws made during building repeat as well.
    medley::Random::Seed(session.seed());
    auto ads = setup.DefaultAds(session.seed());
    ads.autoClose = true;
    setup.Wire(session.MakeStore(), nullptr, ads);
    std::ostringstream log;
    medley::EventLog events(log);
    std::string outcome = "none";
    long long multiplier = 0;
    medley::RaceEvents::Listen([&](const std::string& ev, const medley::RaceEvents::Fields& fields) {
        events.Emit(ev, fields);
        session.OnRaceEvent(ev);
        // Only the first result is kept for the printed line; later ones still go into the hashed
        // log.
        if (ev == "result" && outcome == "none") {
            outcome = fields.value("outcome", "none");
            multiplier = fields.value("multiplier", 0LL);
        }
    });
    // Built after the listener is set, so events raised while the scene is made are hashed too.
    medley::HeadlessRunner runner(setup.Builder(false));
    runner.scene().SetDrawn(false);
    long frames = 0;
    std::string problem;
    // The cap is 36000 frames, ten minutes at 60 a second, for a session that never reports itself
    // over.
    for (; frames < 60L * 600 && !session.over(); ++frames) {
        if (auto why = session.BeforeFrame(runner.scene(), frames)) {
            problem = *why;
            break;
        }
        setup.ads().Update(medley::HeadlessRunner::kFrameSeconds);
        runner.Step();
    }
    // The listener refers to locals of this function, so it is removed before either return below.
    medley::RaceEvents::Listen({});
    if (!problem.empty()) return text + " stopped " + problem;
    // Sixteen hex digits and the terminating zero.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(log.str())));
    return text + " " + outcome + " " + std::to_string(multiplier) + " " + std::to_string(frames) + " " + hash;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string settings = argc > 1 ? argv[1] : "assets/settings.json";
    for (std::string line; std::getline(std::cin, line);)
        if (!line.empty()) std::cout << Play(line, settings) << "\n";
    return 0;
}
