/*
 * Checks what the player sees after good and bad moments: flashes, blinks, fades, bursts of faces,
 * words, signs and rings. The first tests put one effect on a bare element, step it in fixed
 * frames and compare its colour at set times with the blend expected there. The later ones start a
 * race in the real game scene, trigger an action on the level, step on and read the scene's own
 * objects. Both kinds run on simulated frames, and a race is built from a fixed seed, so a result
 * does not hang on wall-clock time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/effects/DamageImageEffect.h"
#include "game/effects/EmojiParticles_Manager.h"
#include "game/effects/LerpMatColor.h"
#include "game/effects/SpriteFlashDisappear.h"
#include "game/effects/TextEffect.h"
#include "game/ui/StattePressButton.h"
#include "game/ui/UIManager.h"
#include "EffectElement.h"
#include "GameSceneFixture.h"

namespace medley {
namespace {

// A moment counted from the element's build, not from the previous sample, and the colour due
// then.
struct Sample {
    double seconds;
    glm::vec4 colour;
};

struct FeedbackCase {
    std::string name;
    Setup setup;  // its probe reads nothing; the colour comes from `colour`
    std::function<glm::vec4(GameObject&)> colour;
    // In rising order of time: `At` steps by the difference from the last sample and cannot go
    // back.
    std::vector<Sample> samples;
    // Per channel, with room for about one frame of drift. A 0.2 s flash raises alpha by 0.5 in 12
    // frames, 0.042 a frame, which fits within 0.05.
    float tolerance;
};

// Each clear colour keeps the red, green and blue of its partner, so a blend between the two moves
// only alpha.
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 0.5f};
constexpr glm::vec4 kRedClear{1.0f, 0.0f, 0.0f, 0.0f};
constexpr glm::vec4 kGold{1.0f, 0.8f, 0.0f, 0.5f};
constexpr glm::vec4 kGoldClear{1.0f, 0.8f, 0.0f, 0.0f};
// Differs from both flash pairs in every channel but one at most, so a flash that wrote anything
// at all would show.
constexpr glm::vec4 kStart{0.2f, 0.3f, 0.4f, 0.7f};

glm::vec4 ImageColour(GameObject& g) { return g.GetComponent<Image>()->color(); }
glm::vec4 MeshColour(GameObject& g) { return g.GetComponent<MeshRenderer>()->material().color; }

// The colours and duration are set before the effect is called, and both pairs are filled in
// either way, so a flash that took the wrong pair would be caught by its green channel.
Setup Flash(float duration, bool gold) {
    return [duration, gold](Scene&, GameObject& g) -> Probe {
        g.GetComponent<Image>()->SetColor(kStart);
        auto& flash = g.AddComponent<DamageImageEffect>();
        flash.duration = duration;
        flash.myColor = kRed;
        flash.colorTranspaarent = kRedClear;
        flash.myColor2 = kGold;
        flash.colorTranspaarent2 = kGoldClear;
        if (gold) flash.GoldEffect();
        else flash.DamageEffect();
        return [] { return 0.0f; };
    };
}

Setup Blink(int flashes) {
    return [flashes](Scene&, GameObject& g) -> Probe {
        auto& blink = g.AddComponent<SpriteFlashDisappear>();
        blink.spriteRenderer = g.GetComponent<Image>();
        blink.flashesCount = flashes;
        // Switched off and on once the image and count are in place, because enabling is what
        // starts the blink and it has to start with these values.
        g.SetActive(false);
        g.SetActive(true);
        return [] { return 0.0f; };
    };
}

// Compares the channels one by one, so a failure names the one that strayed: 0 to 2 for red, green
// and blue, 3 for alpha.
void ExpectColour(const glm::vec4& got, const glm::vec4& want, float tolerance) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "channel " << i;
}

// The flashes, the blink and the mesh fade: where each colour stands through its phases.
TEST(FeedbackEffects, EachRunsItsBlendsOverItsPhases) {
    // `clear` is black as well as transparent, so the fade out darkens the image while it thins:
    // halfway from white, all four channels stand at 0.5. `half` lowers alpha alone.
    const glm::vec4 white(1.0f), half(1.0f, 1.0f, 1.0f, 0.5f), clear(0.0f);
    // The times follow from the phases. A blink takes 0.4 s down and 0.4 s back, then the fade
    // takes 0.5 s, so with one blink the fade's middle falls at 0.8 + 0.25 = 1.05 s, and with none
    // at 0.25 s. The flash takes its duration to rise and the same again to fall, so 0.2 s peaks
    // at 0.2 and is clear from 0.4.
    const std::vector<FeedbackCase> cases = {
        {"the damage flash rises to its colour and back, ending clear", Flash(0.2f, false), ImageColour,
         {{0.1, glm::mix(kRedClear, kRed, 0.5f)}, {0.2, kRed}, {0.3, glm::mix(kRedClear, kRed, 0.5f)}, {0.5, kRedClear}},
         0.05f},
        {"the gold flash uses the second pair", Flash(0.2f, true), ImageColour,
         {{0.2, kGold}, {0.5, kGoldClear}},
         0.05f},
        {"a flash of no length runs no blend and leaves the colour alone", Flash(0.0f, false), ImageColour,
         {{0.0, kStart}, {0.2, kStart}},
         1e-6f},
        {"one blink to half clear and back, then the fade out", Blink(1), ImageColour,
         {{0.2, glm::mix(white, half, 0.5f)}, {0.4, half}, {0.8, white}, {1.05, glm::mix(white, clear, 0.5f)},
          {1.4, clear}},
         0.05f},
        {"no blinks: it vanishes at once", Blink(0), ImageColour,
         {{0.25, glm::mix(white, clear, 0.5f)}, {0.6, clear}},
         0.03f},
        {"the mesh fades in from clear black to white",
         [](Scene&, GameObject& g) -> Probe {
             g.AddComponent<MeshRenderer>();
             g.AddComponent<LerpMatColor>();
             g.SetActive(false);
             g.SetActive(true);
             return [] { return 0.0f; };
         },
         MeshColour,
         {{0.2, glm::vec4(0.5f)}, {0.5, white}},
         0.04f},
    };
    for (const FeedbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new element and scene for each case, so time starts from zero and no colour carries
        // over.
        EffectElement e(c.setup);
        for (const Sample& s : c.samples) {
            SCOPED_TRACE(s.seconds);
            e.At(s.seconds);
            ExpectColour(c.colour(*e.element), s.colour, c.tolerance);
        }
    }
}

TEST(FeedbackEffects, EnablingTheMeshFadeAgainStartsItOverFromClear) {
    EffectElement e([](Scene&, GameObject& g) -> Probe {
        g.AddComponent<MeshRenderer>();
        g.AddComponent<LerpMatColor>();
        return [&g] { return g.GetComponent<MeshRenderer>()->material().color.w; };
    });
    // The fade takes 0.4 s, so 0.3 s in, alpha is 0.3 / 0.4 = 0.75: far enough from both ends to
    // tell a restart from a fade that went on.
    EXPECT_NEAR(e.At(0.3), 0.75f, 0.05f);
    e.element->SetActive(false);
    e.element->SetActive(true);
    // From 0.3 to 0.35 s is three frames. A new fade is then near 1/6, which is four steps of 1/60
    // s out of 0.4 s, while one that had carried on would be at about 0.875.
    EXPECT_NEAR(e.At(0.35), 1.0f / 6.0f, 0.05f) << "a new fade, one step past clear";
    EXPECT_FLOAT_EQ(e.At(0.8), 1.0f);
}

// A race on level 3, started with the start button, its racers moving and the in-game HUD up.
struct Race : GameSceneFixture {
    Race() : GameSceneFixture(3, 2) {
        UIManager::instance->OnStartButtonPressed();
        // Longer than the 0.75 s between the press and the start of the race, so the racers are
        // already running when a test takes over.
        runner->StepSeconds(0.8);
    }
    EmojiParticles_Manager& emoji() const { return *EmojiParticles_Manager::instance; }
    Image& flash() const { return *runner->scene().Find("DamageImageEffect", true)->GetComponent<Image>(); }
    GameObject& sign() const { return *runner->scene().Find("BadActionSign", true); }
    // Gives the first effect in the list that is playing, or null when none is, so one call
    // answers both whether a burst is on and which one it is.
    static const ParticleEffect* Playing(const std::vector<Ref<ParticleEffect>>& list) {
        for (const Ref<ParticleEffect>& fx : list)
            if (fx->isPlaying()) return fx.get();
        return nullptr;
    }
};

TEST(FeedbackEffects, ABadActionBurstsFacesFlashesRedAndBlinksTheSign) {
    Race race;
    // Nothing may be playing beforehand, or the burst found below might not come from this action.
    ASSERT_EQ(Race::Playing(race.emoji().badEmojiParticles), nullptr);
    race.level().OnBadAction();
    // 0.2 s in, the flash is bright, the faces are in the air and the sign still shows, so all
    // three can be read from the same frame.
    race.runner->Step(12);
    const ParticleEffect* burst = Race::Playing(race.emoji().badEmojiParticles);
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->sprite) << "faces, not plain discs";
    EXPECT_FALSE(burst->particles().empty());
    EXPECT_EQ(Race::Playing(race.emoji().goodEmojiParticles), nullptr);
    const glm::vec4 red = race.flash().color();
    EXPECT_GT(red.w, 0.3f);
    // A gold with red at 1 and green above 0.7, as the winning test wants, has a gap below 0.3 and
    // would fail here.
    EXPECT_GT(red.x, red.y + 0.3f) << "red, not gold";
    ASSERT_TRUE(race.sign().activeInHierarchy());
    // The racer stands in the world and the sign on the canvas, so the racer is projected to
    // screen pixels before the two are compared.
    const glm::vec3 racer =
        Camera::main()->WorldToScreenPoint(race.level().playercharcterHolder->transform().position());
    const glm::vec3 sign = race.sign().transform().position();
    EXPECT_NEAR(sign.x, racer.x, 40.0f) << "over the racer";
    EXPECT_GT(sign.y, racer.y + 100.0f) << "above its head";

    race.runner->StepSeconds(0.4);
    // 0.6 s after the action. The match is exact because even a trace of alpha would tint the
    // whole screen.
    EXPECT_EQ(race.flash().color().w, 0.0f) << "nothing left over the screen";
    // Two blinks and the fade: 2.1 s from the bad action, before this race's next one.
    race.runner->StepSeconds(1.6);
    EXPECT_EQ(race.sign().GetComponent<Image>()->color().w, 0.0f) << "the sign has vanished";
    EXPECT_EQ(Race::Playing(race.emoji().badEmojiParticles), nullptr) << "the faces are gone";
}

TEST(FeedbackEffects, AGoodChoicePopsUpAWordForTwoSeconds) {
    Race race;
    TextEffect& word = *TextEffect::instance;
    ASSERT_FALSE(word.holder->gameObject().activeSelf());
    race.level().OnGoodAction();
    // One frame is enough for the word to be up; the two-second count below includes it.
    race.runner->Step();
    ASSERT_TRUE(word.holder->gameObject().activeSelf());
    EXPECT_EQ(word.effectText->text(), "Great!");
    const glm::vec2 at = word.holder->anchoredPosition();
    // The spot varies from play to play, so the test holds it to a range, lower ends included and
    // upper ends not.
    EXPECT_GE(at.x, -250.0f);
    EXPECT_LT(at.x, 250.0f);
    EXPECT_GE(at.y, -325.0f);
    EXPECT_LT(at.y, 400.0f);
    EXPECT_NE(Race::Playing(word.wordsBgParticles), nullptr) << "over a burst";
    EXPECT_EQ(race.badBursts, 0);
    EXPECT_EQ(race.flash().color().w, 0.0f) << "a good choice does not flash";

    // Brackets the two seconds: one frame and 1.9 s make about 1.92 s, with the word still up, and
    // 0.15 s more makes about 2.07 s, with it gone.
    race.runner->StepSeconds(1.9);
    EXPECT_TRUE(word.holder->gameObject().activeSelf());
    race.runner->StepSeconds(0.15);
    EXPECT_FALSE(word.holder->gameObject().activeSelf());

    // Played again after it has hidden itself, the word comes back with the new text at once,
    // before another frame runs.
    word.Play("x3");
    EXPECT_EQ(word.effectText->text(), "x3");
    EXPECT_TRUE(word.holder->gameObject().activeSelf());
}

TEST(FeedbackEffects, WinningBurstsGoodFacesAndFlashesGold) {
    Race race;
    race.level().LevelCompleted();
    race.runner->Step(12);
    EXPECT_EQ(race.goodBursts, 1);
    EXPECT_NE(Race::Playing(race.emoji().goodEmojiParticles), nullptr);
    const glm::vec4 gold = race.flash().color();
    EXPECT_GT(gold.w, 0.3f);
    // High green rules out red, and the low blue below rules out white.
    EXPECT_GT(gold.y, 0.7f) << "gold, not red";
    EXPECT_LT(gold.z, 0.5f);
}

TEST(FeedbackEffects, RandomBurstsCoverEveryEffectWithinTheirSpread) {
    Race race;
    std::set<const ParticleEffect*> chosen;
    // The race's fixed seed makes these draws the same on each run, and 200 of them give every
    // effect in the list ample chance to come up.
    for (int i = 0; i < 200; ++i) {
        race.emoji().PlayRandomBadParticles();
        for (const Ref<ParticleEffect>& fx : race.emoji().badEmojiParticles) {
            // The burst just drawn is the one still emitting, since each earlier one is stopped
            // below once it has been checked.
            if (!fx->isEmitting()) continue;
            chosen.insert(fx.get());
            const glm::vec2 at = RectTransform::Of(fx->gameObject()).anchoredPosition();
            EXPECT_GE(at.x, -350.0f);
            EXPECT_LE(at.x, 349.0f);
            EXPECT_GE(at.y, -400.0f);
            EXPECT_LE(at.y, 499.0f);
            fx->Stop(true);
        }
    }
    EXPECT_EQ(chosen.size(), race.emoji().badEmojiParticles.size());
}

TEST(FeedbackEffects, BurstsByIndexGoWhereTheyAreToldAndBadIndexesOnlyLog) {
    Race race;
    LogCapture log;
    const glm::vec3 spot(100.0f, 200.0f, 0.0f);
    race.emoji().PlayGoodParticles(1, spot);
    const ParticleEffect& fx = *race.emoji().goodEmojiParticles[1];
    EXPECT_TRUE(fx.isEmitting());
    EXPECT_EQ(fx.transform().position(), spot);
    EXPECT_EQ(race.goodBursts, 1);

    // Out of range at both ends: 7 holds as long as the scene has fewer than eight bad effects,
    // and -1 must be caught before it is used as an index.
    race.emoji().PlayBadParticles(7, spot);
    race.emoji().PlayGoodParticles(-1, spot);
    EXPECT_TRUE(log.Contains("no badEmojiParticles entry 7"));
    EXPECT_TRUE(log.Contains("no goodEmojiParticles entry -1"));
    // With the list empty a random pick has no index to draw, so this too has to end in a log line
    // and not a burst.
    race.emoji().badEmojiParticles.clear();
    race.emoji().PlayRandomBadParticles();
    EXPECT_TRUE(log.Contains("badEmojiParticles is empty"));
    EXPECT_EQ(race.badBursts, 0);
}

// Where the HUD's top band ends: the lowest of the level label and the progress bar, in pixels.
float TopBandBottom(const Scene& scene) {
    // Higher than any screen, so the first rect replaces it.
    float bottom = 1e9f;
    // Screen y grows upwards, so `min.y` is a rect's lower edge and the smallest of the three is
    // where the free space ends.
    for (const char* name : {"LevelText", "ProgressBar", "MoneyHolder"})
        bottom = std::min(bottom, RectTransform::Of(*scene.Find(name, true)).ScreenRect().min.y);
    return bottom;
}

// Wherever the player runs, the word and the faces of good and bad choices show over its head,
// whole on the screen and clear of the top band, and the mark of a bad one with them.
TEST(FeedbackEffects, GoodAndBadFeedbackShowsOverThePlayersHeadInsideTheScreen) {
    // The middle of the track and a place well to each side, where feedback that simply followed
    // the racer could run off the screen.
    for (const float lane : {0.0f, -6.0f, 6.0f}) {
        SCOPED_TRACE(lane);
        Race race;
        Scene& scene = race.runner->scene();
        Transform& player = race.level().playercharcterHolder->transform();
        const float top = TopBandBottom(scene);
        // A band above the screen's top would let the height check below accept things that are
        // out of sight.
        ASSERT_LT(top, 1280.0f);
        const glm::vec2 screen(720.0f, 1280.0f);
        const auto expectInside = [&](const UiRect& r, const std::string& what) {
            EXPECT_GE(r.min.x, 0.0f) << what;
            EXPECT_LE(r.max().x, screen.x) << what;
            EXPECT_GE(r.min.y, 0.0f) << what;
            EXPECT_LE(r.max().y, top) << what << " reaches the top band";
        };
        for (const bool good : {true, false}) {
            const glm::vec3 at = player.position();
            // Only the sideways position changes; height and distance along the track stay as the
            // race left them.
            player.SetPosition({lane, at.y, at.z});
            if (good) race.level().OnGoodAction();
            else race.level().OnBadAction();
            // One second, shorter than the word's two and the sign's 2.1, so both should be up in
            // every frame. The camera and racer move meanwhile, so the head is projected afresh
            // each time.
            for (int frame = 0; frame < 60; ++frame) {
                race.runner->Step();
                const glm::vec3 head = Camera::main()->WorldToScreenPoint(player.position());
                if (good) {
                    const RectTransform& word = *TextEffect::instance->holder;
                    ASSERT_TRUE(word.gameObject().activeInHierarchy());
                    expectInside(word.ScreenRect(), "the word");
                    // The word must clear the head unless the band leaves no room. With the band
                    // at 1100, a word 100 high and the head at 1050, it can start no higher than
                    // 1000, so that is what is asked, less one pixel for rounding.
                    EXPECT_GT(word.ScreenRect().min.y, std::min(head.y, top - word.ScreenRect().size.y) - 1.0f)
                        << "over the racer";
                } else {
                    expectInside(RectTransform::Of(race.sign()).ScreenRect(), "the mark");
                }
                // Both lists are checked in both passes, since faces from the good choice may
                // still be flying when the bad one follows.
                for (const auto* list : {&race.emoji().goodEmojiParticles, &race.emoji().badEmojiParticles})
                    for (const Ref<ParticleEffect>& fx : *list)
                        for (const ParticleEffect::Particle& p : fx->particles()) {
                            const glm::vec2 c(fx->WorldPosition(p));
                            // A face is taken as a square around its centre: size 60 at x 100
                            // spans 70 to 130.
                            expectInside({c - glm::vec2(p.size / 2.0f), glm::vec2(p.size)}, "a face");
                        }
            }
        }
    }
}

// After a wrong choice the button the area asked for flashes its ring once; no other does.
TEST(FeedbackEffects, AfterABadChoiceTheRightButtonPulsesOnce) {
    Race race;
    // Copied before the wrong choice, so the comparison keeps the state that was asked for then
    // even if the racer's own value changes.
    const PlayerState right = race.level().playercharcterHolder->areaEntered;
    race.level().OnBadAction();
    race.runner->Step(6);
    int lit = 0;
    for (const Ref<StattePressButton>& b : race.level().buttons) {
        const bool shown = b->transform().Find("rightRing")->gameObject().activeSelf();
        EXPECT_EQ(shown, b->playerState == right) << ToString(b->playerState);
        lit += shown;
    }
    // The loop alone would also pass if no button had the wanted state and no ring were lit; the
    // count rules that out.
    EXPECT_EQ(lit, 1);
    race.runner->StepSeconds(1.0);
    for (const Ref<StattePressButton>& b : race.level().buttons)
        EXPECT_FALSE(b->transform().Find("rightRing")->gameObject().activeSelf()) << "once, then gone";
}

}  // namespace
}  // namespace medley
