#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/characters/EnemyCharcter.h"
#include "game/characters/JumpMove.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/core/JumpArea_Collider.h"
#include "game/core/RaceEvents.h"
#include "PlayerRaceFixture.h"

namespace medley {
namespace {

constexpr double kFrame = HeadlessRunner::kFrameSeconds;
constexpr int kFrameLimit = 600;
constexpr int kEveryAreaLevel = 26;

// One racer's take-off and landing as the event feed told them, with where it stood.
struct Flight {
    std::string kind;
    double takeOffTime = -1.0, landTime = -1.0;
    glm::vec3 takeOffAt{0.0f}, landAt{0.0f};
    int jumps = 0;
};

// The first jump zone of the first area asking for the state.
const JumpArea_Collider& FirstZone(const GroundArea& area) {
    auto zones = area.GetComponentsInChildren<JumpArea_Collider>();
    std::sort(zones.begin(), zones.end(), [](const auto* a, const auto* b) {
        return a->transform().position().z < b->transform().position().z;
    });
    return *zones.front();
}

// Both racers run the one jump sequence from the one table: for every jump type and either racer,
// the zone stops the run, the racer takes off after its first wait with the type's trigger, flies
// its arc to the zone's mark along the track at take-off height, and runs on after its wait, with
// the hurdle stick put away.
TEST(RacerJumps, EveryJumpTypeFollowsItsRowOfTheOneTableForEitherRacer) {
    const JumpType types[] = {JumpType::air, JumpType::obstacle, JumpType::gymnastics};
    const RacerKind kinds[] = {RacerKind::player, RacerKind::opponent};
    for (const JumpType type : types) {
        const JumpMove& move = *JumpMove::Of(type);
        for (const RacerKind kind : kinds) {
            const bool isPlayer = kind == RacerKind::player;
            SCOPED_TRACE(std::string(move.kind) + (isPlayer ? " / player" : " / opponent"));
            PlayerRace race(kEveryAreaLevel, SeedWith(kEveryAreaLevel, move.state));
            RacerBody& racer = isPlayer ? static_cast<RacerBody&>(race.player())
                                        : static_cast<RacerBody&>(*race.level().enemyCharcter.at(0));
            ASSERT_EQ(racer.racerKind(), kind);
            const std::string name = isPlayer ? "player" : "opponent0";
            // Onto the track just short of the first area of the jump's state, to run in by itself.
            const GroundArea& area = *race.Find(move.state);
            const JumpArea_Collider& zone = FirstZone(area);
            const float endZ = zone.endJumpPoint->transform().position().z;
            const glm::vec3 at = racer.transform().position();
            racer.transform().SetPosition({at.x, at.y, area.transform().position().z + 0.1f - 0.3f});
            if (isPlayer) {
                ASSERT_TRUE(race.RunInto(area));
                race.Press(move.state);
            } else {
                race.player().StopMoving();  // the player stays out of the way
            }

            Flight flight;
            RaceEvents::Listen([&](const std::string& ev, const RaceEvents::Fields& fields) {
                if (fields.value("racer", "") != name) return;
                if (ev == "jump") {
                    ++flight.jumps;
                    flight.kind = fields.value("kind", "");
                    flight.takeOffTime = Time::time();
                    flight.takeOffAt = racer.transform().position();
                } else if (ev == "land") {
                    flight.landTime = Time::time();
                    flight.landAt = racer.transform().position();
                }
            });

            int frames = 0;
            while (racer.isMoving && ++frames < kFrameLimit) race.runner->Step();
            ASSERT_FALSE(racer.isMoving) << "the zone stops the run";
            const double contact = Time::time();
            float peak = racer.transform().position().y;
            while (flight.landTime < 0.0 && ++frames < kFrameLimit) {
                race.runner->Step();
                peak = std::max(peak, racer.transform().position().y);
            }
            RaceEvents::Listen(nullptr);
            ASSERT_GE(flight.landTime, 0.0) << "the racer lands";

            const JumpMove::Timing& timing = move.For(kind);
            EXPECT_EQ(flight.jumps, 1);
            EXPECT_EQ(flight.kind, move.kind);
            EXPECT_GE(flight.takeOffTime - contact, timing.firstWait - 1e-6);
            EXPECT_LT(flight.takeOffTime - contact, timing.firstWait + kFrame);
            EXPECT_GE(flight.landTime - flight.takeOffTime, timing.waitAfterTakeOff - 1e-6);
            EXPECT_LT(flight.landTime - flight.takeOffTime, timing.waitAfterTakeOff + kFrame);
            EXPECT_EQ(flight.landAt, glm::vec3(flight.takeOffAt.x, flight.takeOffAt.y, endZ))
                << "along the track only, down at take-off height";
            EXPECT_NEAR(peak - flight.takeOffAt.y, timing.power, 0.005);
            EXPECT_TRUE(racer.isMoving);
            if (move.usesStick) {
                EXPECT_FALSE(racer.playerRef->jumpStick->activeSelf()) << "the landing puts the stick away";
            }
            race.runner->Step(6);
            EXPECT_GT(racer.transform().position().z, endZ) << "and runs on";
        }
    }
}

}  // namespace
}  // namespace medley
