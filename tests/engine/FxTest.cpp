/*
 * Steps particle effects through a headless scene at 60 frames a second and checks how many
 * particles live, where they are and how they look. Each test hands its settings to Build, which
 * makes a new scene, then advances the runner and reads the effect's particles and states.
 * Emitting and playing are separate states: an effect that has stopped emitting still plays while
 * particles live. The time scale is global, so tests that halt the clock set it back to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleEffect.h"

namespace medley {
namespace {

using Configure = std::function<void(ParticleEffect&)>;

// Fixed start values and no emission of its own unless a test asks.
struct FxFixture : ::testing::Test {
    // Belongs to the scene inside the runner, so the next Build leaves any saved copy of this
    // pointer dangling.
    ParticleEffect* fx = nullptr;
    std::unique_ptr<HeadlessRunner> runner;

    // The scene callback runs inside the runner's constructor, so fx is set when Build returns.
    // The fixed values go in before configure, which can therefore override them.
    void Build(const Configure& configure) {
        runner = std::make_unique<HeadlessRunner>([this, configure](Scene& s) {
            fx = &s.CreateObject("fx").AddComponent<ParticleEffect>();
            fx->rateOverTime = 0.0f;
            fx->loop = false;
            fx->duration = 1.0f;
            configure(*fx);
        });
    }
    size_t count() const { return fx->particles().size(); }
};

TEST_F(FxFixture, BurstsEmitTheirCountAtTheirTime) {
    Build([](ParticleEffect& e) { e.bursts = {{0.0f, 30}, {0.5f, 10}, {1.5f, 99}}; });
    runner->Step();
    EXPECT_EQ(count(), 30u) << "a burst at 0 comes with the first frame";
    // Frame 29 is at 0.483 s, still short of the burst at 0.5 s; two more frames reach 0.517 s and
    // pass it.
    runner->Step(28);
    EXPECT_EQ(count(), 30u);
    runner->Step(2);
    EXPECT_EQ(count(), 40u);
    // Frame 91 is at 1.517 s, so the 1.5 s burst is missing because of the 1 s duration and not
    // because the test ended too early.
    runner->Step(60);
    EXPECT_EQ(count(), 40u) << "a burst past the duration never comes";
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_TRUE(fx->isPlaying());
}

TEST_F(FxFixture, AnEffectOnTheRealClockPlaysOutWithTheGameClockStopped) {
    for (const bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled);
        Build([unscaled](ParticleEffect& e) {
            e.bursts = {{0.0f, 5}};
            e.startLifetime = {0.5f, 0.5f};
            e.unscaledTime = unscaled;
        });
        Time::timeScale = 0.0f;
        runner->Step(10);
        EXPECT_EQ(count(), unscaled ? 5u : 0u);
        // 70 frames are 1.17 s of real time, longer than both the 0.5 s lifetime and the 1 s
        // duration, so the unscaled effect has run out.
        runner->Step(60);
        EXPECT_EQ(count(), 0u);
        EXPECT_EQ(fx->isPlaying(), !unscaled) << "played out, or still waiting to emit";
        Time::timeScale = 1.0f;
    }
}

TEST_F(FxFixture, LiveParticlesNeverExceedTheBound) {
    Build([](ParticleEffect& e) {
        e.maxParticles = 25;
        e.bursts = {{0.0f, 100}};
        // 5000 a second is about 83 a frame, so emission presses on the bound all the time and not
        // just at the burst.
        e.rateOverTime = 5000.0f;
        e.loop = true;
    });
    for (int frame = 0; frame < 30; ++frame) {
        runner->Step();
        ASSERT_EQ(count(), 25u) << "frame " << frame;
    }
}

TEST_F(FxFixture, StopEndsEmissionAndLetsLiveParticlesRunOut) {
    Build([](ParticleEffect& e) {
        e.rateOverTime = 60.0f;
        e.loop = true;
        e.startLifetime = {0.5f, 0.5f};
    });
    runner->Step(20);
    const size_t live = count();
    // One particle a frame gives 20 in 20 frames, and 19 leaves room for rounding. None has
    // reached the 30 frames it lives.
    EXPECT_GE(live, 19u);
    fx->Stop();
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_TRUE(fx->isPlaying());
    runner->Step();
    EXPECT_EQ(count(), live) << "none new, none old enough to die yet";

    Time::timeScale = 0.0f;
    const size_t held = count();
    runner->Step(60);
    EXPECT_EQ(count(), held) << "time scale 0 freezes them";
    Time::timeScale = 1.0f;

    // The youngest particle has aged one frame since Stop; these 30 bring it to 31, past its 0.5
    // s.
    runner->Step(30);
    EXPECT_EQ(count(), 0u);
    EXPECT_FALSE(fx->isPlaying());

    fx->Play();
    runner->Step(10);
    EXPECT_GT(count(), 0u);
    fx->Stop(true);
    EXPECT_EQ(count(), 0u);
    EXPECT_FALSE(fx->isPlaying());
}

TEST_F(FxFixture, PlayTellsItsListenersOnlyWhenACycleStarts) {
    int played = 0;
    Build([&](ParticleEffect& e) {
        e.playOnAwake = false;
        e.duration = 0.2f;
        e.bursts = {{0.0f, 1}};
        e.onPlay.AddListener([&] { ++played; });
    });
    fx->Play();
    fx->Play();
    EXPECT_EQ(played, 1) << "a second Play while emitting starts nothing";
    runner->StepSeconds(0.3);
    fx->Play();
    EXPECT_EQ(played, 2);
    fx->Stop();
    fx->Play();
    EXPECT_EQ(played, 3) << "stopped, it starts over at once";
}

TEST_F(FxFixture, AFadingParticleLosesItsAlphaOverTheLastShareOfItsLife) {
    Build([](ParticleEffect& e) {
        e.bursts = {{0.0f, 1}};
        e.startLifetime = {1.0f, 1.0f};
        e.startColour = {1.0f, 0.5f, 0.0f, 0.8f};
        e.fadeOut = 0.5f;
    });
    const auto alphaAt = [&](double seconds) {
        // Steps only the frames still missing, so calls must go forward in time: 0.4 s is frame
        // 24, and 0.75 s then takes 21 more to frame 45. This counts on the frame count starting
        // at 0 with the runner.
        runner->Step(static_cast<int>(std::lround(seconds * 60.0)) - static_cast<int>(Time::frameCount()));
        return count() ? fx->particles()[0].colour.w : -1.0f;
    };
    EXPECT_FLOAT_EQ(alphaAt(0.4), 0.8f) << "whole through the first half";
    // The fade covers the last 0.5 s, of which half is left here: 0.8 * 0.25 / 0.5 = 0.4. One
    // frame changes the alpha by about 0.027, which the tolerance allows for.
    EXPECT_NEAR(alphaAt(0.75), 0.4f, 0.03f);
    EXPECT_NEAR(alphaAt(0.95), 0.08f, 0.03f);
    EXPECT_EQ(fx->particles()[0].colour.x, 1.0f) << "only the alpha fades";
}

TEST_F(FxFixture, WorldParticlesStayBehindLocalOnesFollowGravityPullsBoth) {
    ParticleEffect* local = nullptr;
    Build([&local](ParticleEffect& e) {
        e.simulationSpace = ParticleEffect::Space::World;
        e.shape = ParticleEffect::Shape::Point;
        e.startSpeed = {0.0f, 0.0f};
        e.gravityModifier = 1.0f;
        e.bursts = {{0.0f, 1}};
        local = &e.gameObject().AddComponent<ParticleEffect>();
        // Build set its fixed values on fx alone, so this second effect needs them again.
        local->rateOverTime = 0.0f;
        local->loop = false;
        local->shape = ParticleEffect::Shape::Point;
        local->startSpeed = {0.0f, 0.0f};
        local->bursts = {{0.0f, 1}};
    });
    runner->Step();
    fx->transform().SetPosition({10.0f, 0.0f, 0.0f});
    runner->Step(60);
    const auto& w = fx->particles()[0];
    EXPECT_NEAR(fx->WorldPosition(w).x, 0.0f, 1e-5f);
    // The particle has fallen for 60 frames since the one it was born in, which is one second, so
    // its speed is kGravity times 1.
    EXPECT_NEAR(w.velocity.y, -ParticleEffect::kGravity, 1e-3f);
    EXPECT_NEAR(local->WorldPosition(local->particles()[0]).x, 10.0f, 1e-5f);
}

std::vector<ParticleEffect::Particle> RunSeeded(FxFixture& f, std::uint32_t seed) {
    Random::Seed(seed);
    f.Build([](ParticleEffect& e) {
        e.shape = ParticleEffect::Shape::Sphere;
        e.rateOverTime = 40.0f;
        e.bursts = {{0.0f, 5}};
        e.startSpeed = {1.0f, 3.0f};
        e.startLifetime = {0.5f, 2.0f};
        e.startSize = {0.1f, 0.4f};
    });
    f.runner->Step(30);
    const auto p = f.fx->particles();
    // Copied out, because the next Build destroys the scene that holds the particles.
    return {p.begin(), p.end()};
}

TEST_F(FxFixture, TheSameSeedGivesTheSameParticles) {
    const auto a = RunSeeded(*this, 7);
    const auto b = RunSeeded(*this, 7);
    const auto c = RunSeeded(*this, 8);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 5u);
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position) << i;
        EXPECT_EQ(a[i].velocity, b[i].velocity) << i;
        EXPECT_EQ(a[i].lifetime, b[i].lifetime) << i;
        EXPECT_EQ(a[i].size, b[i].size) << i;
    }
    EXPECT_NE(a[0].position, c[0].position);
}

TEST_F(FxFixture, BadSettingsAreLoggedAndNotPlayed) {
    LogCapture log;
    Build([](ParticleEffect& e) {
        e.duration = 0.0f;
        e.bursts = {{0.0f, 3}};
    });
    runner->Step(5);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(log.Contains("not played"));

    // A valid loop is started first, so that the zero length arrives in the middle of a running
    // cycle rather than at Play.
    fx->duration = 1.0f;
    fx->loop = true;
    fx->Play();
    runner->Step();
    fx->duration = 0.0f;  // a looping cycle of no length must not hang the frame
    runner->Step();
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_TRUE(log.Contains("emission stopped"));
}

}  // namespace
}  // namespace medley
