/*
 * Plays the UI effects on a test element and reads one number from it, such as a scale, an angle
 * or an alpha, at chosen times. A setup function adds and configures the effect and returns the
 * probe that does the reading; EffectElement then advances the frames and hands back the value.
 * The looping and fading effects share one table of timed samples, while separate tests cover
 * pausing, disabling midway and running again. Times within a test only go forward, so each check
 * builds on the state the earlier ones left. The last test watches a pulse in the real menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/effects/AnimateImageAlpha.h"
#include "game/effects/CanvasGroubAlphaAnim.h"
#include "game/effects/IUiEffect.h"
#include "game/effects/UIExpand.h"
#include "game/effects/UIPulsingEffect.h"
#include "game/effects/UIRotateConstant.h"
#include "game/effects/UIRotateScale.h"
#include "game/effects/UIShaker.h"
#include "game/effects/UITextureAnimate.h"
#include "EffectElement.h"
#include "GameSceneFixture.h"

namespace medley {
namespace {

constexpr double kFrame = HeadlessRunner::kFrameSeconds;

// Degrees folded into (-180, 180].
float Signed(float degrees) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 350
    // becomes -10, -190 becomes 170, and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// A tilt of -10 can also be read as 350, so the angle is folded before it is compared with signed
// values.
float AngleZ(const GameObject& g) { return Signed(g.transform().localEulerAngles().z); }

// The value the probe should give at this time.
struct Sample {
    double seconds;
    float value;
};

// One effect with its settings and its expected course. The time scale doubles as the test of the
// clock: an effect that still moves at 0 runs on real time, and one that should follow the game
// clock must stand still there.
struct FamilyCase {
    std::string name;
    float timeScale;
    Setup setup;
    std::vector<Sample> samples;
    float tolerance;  // about one frame's step of the value
};

// The looping and one-shot members: what each animates, on which clock, through its phases.
TEST(UiEffects, EachMemberRunsItsPhasesOnItsClock) {
    const std::vector<FamilyCase> cases = {
        {"UIShaker rocks -10, 10, 0 and rests, on real time", 0.0f,
         [](Scene&, GameObject& g) -> Probe {
             // One round is 1 s of rocking plus 0.5 s of rest. The sample at 1.75 s is therefore
             // 0.25 s into the second round and expects -10 again, as at 0.25 s.
             auto& shake = g.AddComponent<UIShaker>();
             shake.duration = 1.0f;
             shake.delay = 0.5f;
             shake.fromAngle = -10.0f;
             shake.toAngle = 10.0f;
             shake.startAutomaticly = true;
             // Switching the object off and on after the fields are set makes the start on
             // enabling use these values.
             g.SetActive(false);
             g.SetActive(true);
             return [&g] { return AngleZ(g); };
         },
         {{0.25, -10.0f}, {0.5, 0.0f}, {0.75, 10.0f}, {1.0, 0.0f}, {1.3, 0.0f}, {1.75, -10.0f}},
         1.4f},
        {"UIPulsingEffect swells to its multiplier and back, then rests", 1.0f,
         [](Scene&, GameObject& g) -> Probe {
             auto& pulse = g.AddComponent<UIPulsingEffect>();
             // Here duration covers the way up and back: the peak of 1.2 comes at 0.5 s and size 1
             // at 1 s. After the rest the next round begins at 1.5 s, so 2 s is a peak again.
             pulse.duration = 1.0f;
             pulse.delay = 0.5f;
             pulse.scaleMultiplier = 1.2f;
             pulse.StartEffect();
             return [&g] { return g.transform().localScale().x; };
         },
         {{0.25, 1.1f}, {0.5, 1.2f}, {1.0, 1.0f}, {1.3, 1.0f}, {2.0, 1.2f}},
         0.01f},
        {"UIPulsingEffect stands still at time scale 0", 0.0f,
         [](Scene&, GameObject& g) -> Probe {
             auto& pulse = g.AddComponent<UIPulsingEffect>();
             pulse.duration = 1.0f;
             pulse.StartEffect();
             return [&g] { return g.transform().localScale().x; };
         },
         {{0.5, 1.0f}},
         1e-5f},
        {"UIRotateScale grows from 0 to just short of 1", 1.0f,
         [](Scene&, GameObject& g) -> Probe {
             auto& spin = g.AddComponent<UIRotateScale>();
             spin.image = g.GetComponent<Image>();
             // Half the duration gives half the size. The run ends one frame's share below 1, and
             // the sample at 2 s checks that the size then stays there.
             spin.duration = 1.5f;
             g.SetActive(false);
             g.SetActive(true);
             return [&g] { return g.transform().localScale().x; };
         },
         {{0.75, 0.5f}, {1.5, 1.0f - static_cast<float>(kFrame) / 1.5f}, {2.0, 1.0f - static_cast<float>(kFrame) / 1.5f}},
         0.02f},
        {"UIExpand grows to toSize and back, then rests, on real time", 0.0f,
         [](Scene&, GameObject& g) -> Probe {
             // The effect grows from the size it finds when enabled, so that size is fixed first.
             g.transform().SetLocalScale(glm::vec3(1.0f));
             auto& expand = g.AddComponent<UIExpand>();
             // Unlike the pulse, duration is one way only: 0.5 s up, 0.5 s back and 0.5 s of rest
             // make a round of 1.5 s, which puts the second peak at 2 s.
             expand.duration = 0.5f;
             expand.delay = 0.5f;
             expand.toSize = glm::vec3(2.0f);
             g.SetActive(false);
             g.SetActive(true);
             return [&g] { return g.transform().localScale().y; };
         },
         {{0.25, 1.5f}, {0.5, 2.0f}, {1.0, 1.0f}, {1.3, 1.0f}, {2.0, 2.0f}},
         0.04f},
        {"UIRotateConstant turns speed degrees a game second", 1.0f,
         [](Scene&, GameObject& g) -> Probe {
             // 90 degrees a second for 0.5 s gives 45. The tolerance is just over the 1.5 degrees
             // turned in a sixtieth of a second.
             g.AddComponent<UIRotateConstant>().speed = 90.0f;
             return [&g] { return AngleZ(g); };
         },
         {{0.5, 45.0f}, {1.0, 90.0f}},
         1.6f},
        {"UIRotateConstant stands still at time scale 0", 0.0f,
         [](Scene&, GameObject& g) -> Probe {
             g.AddComponent<UIRotateConstant>().speed = 90.0f;
             return [&g] { return AngleZ(g); };
         },
         {{1.0, 0.0f}},
         1e-4f},
        {"CanvasGroubAlphaAnim fades in from 0 to exactly 1, on real time", 0.0f,
         [](Scene&, GameObject& g) -> Probe {
             auto& group = g.AddComponent<CanvasGroup>();
             // Starts transparent, so the half-way sample of 0.5 can only come from the fade.
             group.SetAlpha(0.0f);
             g.AddComponent<CanvasGroubAlphaAnim>().timeAll = 0.5f;
             g.SetActive(false);
             g.SetActive(true);
             return [&group] { return group.alpha(); };
         },
         {{0.25, 0.5f}, {0.6, 1.0f}},
         0.04f},
        {"AnimateImageAlpha flashes up to white and back, on real time", 0.0f,
         [](Scene&, GameObject& g) -> Probe {
             g.GetComponent<Image>()->SetColor(glm::vec4(0.0f));
             // timeTo is the length of one direction, so the flash peaks at 0.5 s and is gone at 1
             // s.
             g.AddComponent<AnimateImageAlpha>().timeTo = 0.5f;
             g.SetActive(false);
             g.SetActive(true);
             return [&g] { return g.GetComponent<Image>()->color().w; };
         },
         {{0.25, 0.5f}, {0.5, 1.0f}, {0.75, 0.5f}, {1.0, 0.0f}},
         0.04f},
    };
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new element for each case keeps scale, angle and colour from leaking into the next
        // one.
        EffectElement e(c.setup, c.timeScale);
        for (const Sample& s : c.samples) EXPECT_NEAR(e.At(s.seconds), s.value, c.tolerance) << "at " << s.seconds << " s";
    }
}

TEST(UiEffects, CanvasGroubAlphaAnimFadesOutAndMaySwitchItsObjectOff) {
    for (const bool disappear : {false, true}) {
        SCOPED_TRACE(disappear);
        CanvasGroubAlphaAnim* fade = nullptr;
        EffectElement e([&](Scene&, GameObject& g) -> Probe {
            auto& group = g.AddComponent<CanvasGroup>();
            fade = &g.AddComponent<CanvasGroubAlphaAnim>();
            return [&group] { return group.alpha(); };
        });
        // Lets the fade-in that runs on its own finish first, so that the fade-out starts from
        // full alpha.
        e.At(0.6);
        fade->FadeOut(disappear);
        // 0.25 s after the call the fade is half done; by 1.2 s it has had 0.6 s and must be at 0.
        EXPECT_NEAR(e.At(0.85), 0.5f, 0.04f);
        EXPECT_FLOAT_EQ(e.At(1.2), 0.0f);
        EXPECT_EQ(e.element->activeSelf(), !disappear);
    }
}

TEST(UiEffects, OneShotsSwitchTheirObjectOffAndReplayWhenEnabledAgain) {
    EffectElement e([](Scene&, GameObject& g) -> Probe {
        g.AddComponent<AnimateImageAlpha>().timeTo = 0.2f;
        return [&g] { return g.GetComponent<Image>()->color().w; };
    });
    // The flash takes 0.2 s up and 0.2 s down, so at 0.5 s it is over.
    e.At(0.5);
    EXPECT_FALSE(e.element->activeSelf());
    e.element->SetActive(true);
    // 0.2 s after being enabled again the new flash is at its peak.
    EXPECT_NEAR(e.At(0.7), 1.0f, 0.1f) << "enabled again, it flashes again";
}

// A holder treats the four alike through the interface; what a pause leaves differs.
TEST(UiEffects, PausingThroughTheInterfaceLeavesEachMemberAsItsOwn) {
    // add returns the effect as the interface, so the loop below can start and pause it without
    // knowing its type; read fetches the value that this effect changes.
    struct PauseCase {
        std::string name;
        std::function<IUiEffect&(GameObject&)> add;
        std::function<float(GameObject&)> read;
        // After the pause: the value it is reset to, or NaN for "stays where it was".
        float left;
    };
    // NaN compares unequal even to itself, so the loop has to ask std::isnan.
    const float kStays = std::nanf("");
    const std::vector<PauseCase> cases = {
        {"UIShaker back to no rotation",
         [](GameObject& g) -> IUiEffect& {
             // With a duration of 1 s the shake passes through 0 at its middle. The loop reads it
             // 0.1 s and 0.2 s after a start, when the angle is clearly away from 0.
             auto& shake = g.AddComponent<UIShaker>();
             shake.duration = 1.0f;
             shake.fromAngle = -30.0f;
             shake.toAngle = 30.0f;
             return shake;
         },
         [](GameObject& g) { return AngleZ(g); }, 0.0f},
        {"UIPulsingEffect back to scale 1",
         [](GameObject& g) -> IUiEffect& {
             auto& pulse = g.AddComponent<UIPulsingEffect>();
             pulse.duration = 1.0f;
             pulse.scaleMultiplier = 2.0f;
             return pulse;
         },
         [](GameObject& g) { return g.transform().localScale().x; }, 1.0f},
        {"UIRotateScale stops where it is",
         [](GameObject& g) -> IUiEffect& {
             auto& spin = g.AddComponent<UIRotateScale>();
             spin.image = g.GetComponent<Image>();
             return spin;
         },
         [](GameObject& g) { return g.transform().localScale().x; }, kStays},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(c.name);
        IUiEffect* effect = nullptr;
        GameObject* element = nullptr;
        EffectElement e([&](Scene&, GameObject& g) -> Probe {
            element = &g;
            effect = &c.add(g);
            return [] { return 0.0f; };
        });
        // UIRotateScale starts on enabling too; a pause stops only the newest run.
        effect->PauseEffect();
        effect->StartEffect();
        e.At(0.1);
        const float before = c.read(*element);
        // An effect that stays where it was has no reset value to differ from, so -1 is used, a
        // size that growing from 0 does not reach.
        EXPECT_NE(before, std::isnan(c.left) ? -1.0f : c.left) << "it was under way";
        effect->PauseEffect();
        e.At(0.5);
        // Time has passed since the pause, so an effect that was still running would have moved on
        // from this value.
        EXPECT_NEAR(c.read(*element), std::isnan(c.left) ? before : c.left, 1e-4f);
        effect->StartEffect();
        e.At(0.7);
        EXPECT_NE(c.read(*element), std::isnan(c.left) ? before : c.left) << "started again, it moves";
    }
}

TEST(UiEffects, DisablingAPulseMidwayLeavesItsOwnSize) {
    EffectElement e([](Scene&, GameObject& g) -> Probe {
        auto& pulse = g.AddComponent<UIPulsingEffect>();
        pulse.duration = 1.0f;
        pulse.scaleMultiplier = 1.5f;
        pulse.startAutomaticly = true;
        g.SetActive(false);
        g.SetActive(true);
        return [&g] { return g.transform().localScale().x; };
    });
    // At 0.3 s of a 1 s pulse the swell is 0.6 of the way up, about 1.3, so the element is clearly
    // enlarged when it is disabled.
    EXPECT_GT(e.At(0.3), 1.1f);
    e.element->SetActive(false);
    // Compared exactly: a size left over from the middle of a pulse would become the element's
    // lasting size.
    EXPECT_EQ(e.element->transform().localScale(), glm::vec3(1.0f));
}

TEST(UiEffects, AnExpandDisabledMidwayGrowsFromThereWhenEnabledAgain) {
    EffectElement e([](Scene&, GameObject& g) -> Probe {
        auto& expand = g.AddComponent<UIExpand>();
        expand.duration = 1.0f;
        expand.toSize = glm::vec3(3.0f);
        g.SetActive(false);
        g.SetActive(true);
        return [&g] { return g.transform().localScale().x; };
    });
    // Half of the 1 s way from 1 to 3 gives 2.
    const float midway = e.At(0.5);
    EXPECT_NEAR(midway, 2.0f, 0.05f);
    e.element->SetActive(false);
    // Time goes on while the object is off, which shows that the size does not change meanwhile.
    e.At(1.0);
    EXPECT_FLOAT_EQ(e.element->transform().localScale().x, midway) << "kept while off";
    e.element->SetActive(true);
    // The new run starts at 1 s from size 2, reaches 3 at 2 s and is back at 2, not at 1, at 3 s.
    EXPECT_NEAR(e.At(2.0), 3.0f, 0.05f);
    EXPECT_NEAR(e.At(3.0), midway, 0.05f) << "back to where it was enabled";
}

TEST(UiEffects, TheFlipBookShowsOneSpriteAFrameAndCarriesOnNextRun) {
    std::vector<std::shared_ptr<const Sprite>> sprites;
    for (int i = 0; i < 3; ++i)
        sprites.push_back(std::make_shared<const Sprite>("s" + std::to_string(i), glm::ivec2(1)));
    UITextureAnimate* book = nullptr;
    Image* image = nullptr;
    EffectElement e([&](Scene&, GameObject& g) -> Probe {
        image = g.GetComponent<Image>();
        book = &g.AddComponent<UITextureAnimate>();
        book->sprites = sprites;
        book->image = image;
        // Half a frame beyond three puts the end between two frames, so rounding cannot move it:
        // three steps still show a sprite and the fourth passes the end.
        book->duration = 3.5f * static_cast<float>(kFrame);
        g.SetActive(false);
        g.SetActive(true);
        return [] { return 0.0f; };
    });
    // Enabling already shows the first sprite, so the list begins with it before any step.
    std::vector<const Sprite*> shown{image->sprite().get()};
    // The limit of 6 keeps the loop finite if the book never switches itself off.
    for (int f = 1; f <= 6 && e.element->activeSelf(); ++f) {
        e.At(f * kFrame);
        // The step may just have ended the run, and then there is no new sprite to record.
        if (e.element->activeSelf()) shown.push_back(image->sprite().get());
    }
    EXPECT_FALSE(e.element->activeSelf()) << "switched off at the end";
    ASSERT_GE(shown.size(), 4u);
    // After the last sprite the book wraps round: the shown order is 0, 1, 2, 0.
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], sprites[i % 3].get()) << i;
    EXPECT_LT(image->color().w, 0.5f) << "faded most of the way";

    // Read before enabling, because enabling starts the next run, which may change the number.
    const int next = book->currentNumber;
    e.element->SetActive(true);
    EXPECT_EQ(image->sprite().get(), sprites[static_cast<size_t>(next)].get()) << "the next run goes on from there";
}

// On the menu the start button swells and settles, over and over, drawing the eye.
TEST(UiEffects, TheMenusStartButtonPulses) {
    GameSceneFixture game(2);
    const GameObject& start = *game.runner->scene().Find("start", true);
    // Both start outside the expected range, so the first frame replaces them.
    float largest = 0.0f, smallest = 2.0f;
    // The 80 frames have to contain both a full swell and a return to normal size, or one of the
    // extremes would be missed.
    for (int f = 0; f < 80; ++f) {
        game.runner->Step();
        largest = std::max(largest, start.transform().localScale().x);
        smallest = std::min(smallest, start.transform().localScale().x);
    }
    // A frame need not fall exactly on the peak, so a small difference is allowed.
    EXPECT_NEAR(largest, 1.08f, 0.005f);
    EXPECT_NEAR(smallest, 1.0f, 0.005f);
}

}  // namespace
}  // namespace medley
