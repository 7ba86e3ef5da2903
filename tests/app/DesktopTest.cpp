/*
 * Drives the desktop game's input, frame clock and pause overlay inside the test process, with SDL
 * events built by hand instead of a real window. While the game plays, an event goes through
 * DesktopInput::Handle, Apply passes key presses on to the scene and the runner steps a frame;
 * while it is paused, a click is fetched with TakePausedPress and answered by PauseOverlay::Press.
 * The FrameClock is shared by these parts and holds whether the game is paused. Time and Screen
 * are global, so the fixture restores them after each test. One test runs the built program to
 * take pictures.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "../game/GameSceneFixture.h"
#include "app/desktop/DesktopInput.h"
#include "app/frame/PauseOverlay.h"
#include "app/frame/FrameClock.h"
#include "app/frame/GameFrame.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/content/UiParts.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/core/GameManager.h"
#include "game/ui/StattePressButton.h"

namespace medley {
namespace {

constexpr glm::ivec2 kWindow{360, 640};

// Sets the key code (sym), which is what constants such as SDLK_1 name, not the physical scancode.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

// SDL reports window changes under the single type SDL_WINDOWEVENT; the argument is the subtype,
// such as focus lost.
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class DesktopTest : public ::testing::Test {
protected:
    // The last argument overwrites a driver already set in the environment. The setting is also
    // inherited by child processes.
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    void TearDown() override {
        // Tests here leave the scale at 0.5 or 0. It is static, so without this the next test in
        // the process would start slowed down or stopped.
        Time::timeScale = 1.0f;
        Screen::Reset();
    }
};

TEST_F(DesktopTest, PauseStopsTheGameAndHidesItsWallTime) {
    GameSceneFixture game(3);
    Scene& scene = game.runner->scene();
    FrameClock clock;
    GameFrame frame(scene, nullptr, clock);
    const auto frames = [] { return Time::frameCount(); };
    // A value other than the default, so that the check at the end can tell that pausing and
    // resuming left it alone.
    Time::timeScale = 0.5f;

    EXPECT_TRUE(frame.Run(0.02, kWindow));
    EXPECT_FALSE(clock.OnPress(false)) << "a press while playing is the game's";
    const double before = Time::unscaledTime();
    const long stepped = frames();

    clock.FocusLost();
    // Ten seconds of wall time pass in these five calls, and neither the frame count nor the
    // unscaled time may show them.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(frame.Run(2.0, kWindow));
    clock.FocusGained();
    EXPECT_FALSE(frame.Run(2.0, kWindow)) << "coming back to the window does not resume by itself";
    EXPECT_EQ(frames(), stepped);
    EXPECT_EQ(Time::unscaledTime(), before);

    EXPECT_TRUE(clock.OnPress(false)) << "the resuming press must not reach the game";
    // The 30 seconds stand for the time spent away. Passed on whole, they would make the game leap
    // ahead on resuming, so the clock cuts this first step to one frame's length.
    EXPECT_TRUE(frame.Run(30.0, kWindow));
    EXPECT_DOUBLE_EQ(Time::unscaledTime() - before, FrameClock::FrameSeconds()) << "the first frame back is one frame";
    EXPECT_EQ(*clock.Advance(0.025), 0.025) << "then real time again";

    // Escape toggles, both ways, and the first frame after it is clamped too.
    EXPECT_TRUE(clock.OnPress(true));
    // An empty optional means that no frame is to be stepped, which differs from a step of zero
    // length.
    EXPECT_FALSE(clock.Advance(1.0).has_value());
    EXPECT_TRUE(clock.OnPress(true));
    EXPECT_EQ(*clock.Advance(1.0), FrameClock::FrameSeconds());
    EXPECT_EQ(Time::timeScale, 0.5f) << "pausing is the window's, not the game's time scale";
    EXPECT_EQ(Screen::size(), glm::vec2(kWindow));
}

TEST_F(DesktopTest, NumberKeysPressTheStateButtonsInOrder) {
    GameSceneFixture game(12, 7);
    HeadlessRunner& runner = *game.runner;
    Scene& scene = runner.scene();
    FrameClock clock;
    DesktopInput input(clock);
    // One full key stroke. Handle takes the event, Apply hands what came of it to the scene, and
    // the frame must step after that for the button to act. The release gets a frame of its own,
    // so the next stroke starts from a key that is up.
    const auto press = [&](SDL_Keycode key) {
        input.Handle(KeyEvent(SDL_KEYDOWN, key), kWindow, kWindow);
        input.Apply(scene);
        runner.Step();
        input.Handle(KeyEvent(SDL_KEYUP, key), kWindow, kWindow);
        runner.Step();
    };
    // As a player starts: the menu over the state buttons goes.
    ASSERT_TRUE(scene.System<UiSystem>().Click(*scene.Find("start", true)->GetComponent<Button>()));
    runner.StepSeconds(1.5);

    const auto& buttons = game.level().buttons;
    ASSERT_GE(buttons.size(), 3u);
    for (size_t i = 1; i < buttons.size(); ++i)
        EXPECT_LT(RectTransform::Of(buttons[i - 1]->gameObject()).ScreenRect().min.x,
                  RectTransform::Of(buttons[i]->gameObject()).ScreenRect().min.x)
            << "keys follow the buttons left to right";
    const PlayercharcterHolder& player = *game.level().playercharcterHolder;
    // Counts down with an unsigned index: the test comes before the decrement, so four buttons
    // give 3, 2, 1, 0 and the loop ends without wrapping into the body. It finishes on the first
    // button's state, so a stray key 2 in the paused part below would show as a change.
    for (size_t i = buttons.size(); i-- > 0;) {
        // The digit key codes follow one another, so index 2 gives SDLK_3.
        press(SDLK_1 + static_cast<SDL_Keycode>(i));
        EXPECT_EQ(player.playerState, buttons[i]->playerState) << "key " << i + 1;
    }

    // Paused, a number key only resumes.
    const PlayerState was = player.playerState;
    input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), kWindow, kWindow);
    ASSERT_TRUE(clock.paused());
    press(SDLK_2);
    EXPECT_FALSE(clock.paused());
    EXPECT_EQ(player.playerState, was);
    press(SDLK_7);  // no such button: nothing happens
    EXPECT_EQ(player.playerState, was);
}

// A key is a finger on the button: whatever covers the button stops both.
TEST_F(DesktopTest, AStateKeyIsStoppedByWhatStopsATap) {
    GameSceneFixture game(12, 7);
    HeadlessRunner& runner = *game.runner;
    Scene& scene = runner.scene();
    FrameClock clock;
    DesktopInput input(clock);
    // As a player starts: the menu over the state buttons goes.
    ASSERT_TRUE(scene.System<UiSystem>().Click(*scene.Find("start", true)->GetComponent<Button>()));
    runner.StepSeconds(1.5);
    const auto& buttons = game.level().buttons;
    ASSERT_GE(buttons.size(), 2u);
    const PlayercharcterHolder& player = *game.level().playercharcterHolder;
    const PlayerState was = player.playerState;
    // If the second button stood for the state the player already has, an unchanged state below
    // would prove nothing about the cover.
    ASSERT_NE(buttons[1]->playerState, was);

    RectTransform& cover = RectTransform::Create(scene, "cover", nullptr);
    cover.SetSizeDelta(Screen::kReferenceSize);
    // The cover gets a canvas of its own, sorted in front of the level's buttons, and lies over
    // the whole reference area.
    cover.gameObject().AddComponent<Canvas>().sortOrder = 50;
    UiParts::Paint(UiParts::Fill(scene, cover.transform(), "blocker"), {0, 0, 0, 0.5f}, true);
    runner.Step();
    const auto press = [&] {
        input.Handle(KeyEvent(SDL_KEYDOWN, SDLK_2), kWindow, kWindow);
        input.Apply(scene);
        runner.Step();
        input.Handle(KeyEvent(SDL_KEYUP, SDLK_2), kWindow, kWindow);
        runner.Step();
    };
    press();
    EXPECT_EQ(player.playerState, was) << "a key under a blocker";
    // The tap aims at the middle of the very button that key 2 stands for, so both ways of
    // pressing meet the same cover.
    const UiRect r = RectTransform::Of(buttons[1]->gameObject()).ScreenRect();
    runner.Tap(r.min + r.size * 0.5f);
    runner.Step();
    EXPECT_EQ(player.playerState, was) << "a tap under the same blocker";

    // The control: with the cover off, the same stroke works, so it was the cover that stopped the
    // key before.
    cover.gameObject().SetActive(false);
    runner.Step();
    press();
    EXPECT_EQ(player.playerState, buttons[1]->playerState) << "uncovered, the key acts";
}

TEST_F(DesktopTest, ShotWritesAPicture) {
    if (!std::filesystem::exists(std::filesystem::path(MEDLEY_ASSETS_DIR) / ".." / "src/app/render/Renderer.cpp"))
        GTEST_SKIP() << "no renderer yet";
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "medley-desktop-test-shot.png";
    // A picture left by an earlier run would satisfy the existence check below. It is removed
    // again before the second command for the same reason.
    std::filesystem::remove(out);
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen '") + MEDLEY_BINARY + "' shot --level 2 --frames 3 --size 90x160 --out '" +
                                out.string() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, and WEXITSTATUS has a meaning only
    // when the child exited normally.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(std::filesystem::exists(out));
    EXPECT_GT(std::filesystem::file_size(out), 100u);

    std::filesystem::remove(out);
    const std::string fraction = std::string("SDL_VIDEODRIVER=offscreen '") + MEDLEY_BINARY +
                                 "' shot --level 2 --seconds 0.05 --size 90x160 --out '" + out.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(fraction.c_str())), 0) << "a fraction of a second";
    EXPECT_TRUE(std::filesystem::exists(out));

    // A size needs width and height, as in 90x160; a lone 5 is a usage error and gives code 2.
    const std::string bad = std::string("'") + MEDLEY_BINARY + "' shot --size 5 >/dev/null 2>&1";
    const int badStatus = std::system(bad.c_str());
    EXPECT_EQ(WEXITSTATUS(badStatus), 2);
}

// The position is in window pixels, counted from the top left with y growing downwards. Press and
// release share this layout and differ in the type alone.
SDL_Event MouseEvent(Uint32 type, glm::ivec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = at.x;
    e.button.y = at.y;
    return e;
}

// Paused, a click reaches only the overlay's buttons: Resume goes on, Menu reloads the level on its
// menu at once, and anything else does nothing. The overlay itself dims the whole window.
TEST_F(DesktopTest, ThePauseOverlayAnswersOnlyItsButtons) {
    GameSceneFixture game(3);
    HeadlessRunner& runner = *game.runner;
    Scene& scene = runner.scene();
    PauseOverlay::Add(scene);
    FrameClock clock;
    DesktopInput input(clock);
    // The window is given the screen's own size, so turning a screen position into a mouse
    // position takes a flip of y and no scaling.
    const glm::ivec2 size(Screen::size());
    // The UI counts y from the bottom: on a screen 640 high, a button centred at y 100 has to be
    // clicked at 540.
    const auto centreOf = [&](const char* name) {
        const UiRect r = RectTransform::Of(*scene.Find(name, true)).ScreenRect();
        const glm::vec2 c = r.min + r.size * 0.5f;
        return glm::ivec2(int(c.x), size.y - int(c.y));  // SDL's origin is top left
    };
    // Sends press and release first and then asks for the paused press. When there is none to
    // take, the result is the same as for a click that hit no button.
    const auto click = [&](glm::ivec2 at) {
        input.Handle(MouseEvent(SDL_MOUSEBUTTONDOWN, at), size, size);
        input.Handle(MouseEvent(SDL_MOUSEBUTTONUP, at), size, size);
        const auto press = input.TakePausedPress();
        return press ? PauseOverlay::Press(scene, clock, *press) : PauseOverlay::Choice::none;
    };
    GameManager::instance->StartGame();
    runner.StepSeconds(1.0);
    ASSERT_TRUE(game.level().isPlaying);
    input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), size, size);
    ASSERT_TRUE(clock.paused());
    PauseOverlay::Show(scene, true);
    const glm::ivec2 resume = centreOf("pause-resume"), menu = centreOf("pause-menu");
    const std::vector<UiDrawItem> items = scene.System<UiSystem>().DrawList();
    // The draw list is in painting order, so the position found here matters for the check further
    // down. An item holds an image or a text, and a root has no parent, hence the null tests; the
    // parent's name tells the overlay's shade from others called the same.
    const auto shade = std::find_if(items.begin(), items.end(), [](const UiDrawItem& i) {
        return i.image && i.image->gameObject().name == "shade" && i.image->transform().parent() &&
               i.image->transform().parent()->gameObject().name == "PauseOverlay";
    });
    ASSERT_NE(shade, items.end());
    EXPECT_EQ(shade->corners[0], glm::vec2(0.0f));
    // Corners 0 and 2 lie opposite each other, so the two checks together make the shade span the
    // whole screen.
    EXPECT_EQ(shade->corners[2], glm::vec2(size));
    EXPECT_GT(shade->color.w, 0.4f);
    EXPECT_TRUE(std::all_of(shade + 1, items.end(), [&](const UiDrawItem& i) {
        // Climbs from each later item to its root. An item that does not meet PauseOverlay on the
        // way would be painted over the shade and fails the check.
        for (const Transform* t = &(i.image ? i.image->transform() : i.text->transform()); t; t = t->parent())
            if (t->gameObject().name == "PauseOverlay") return true;
        return false;
    })) << "nothing draws over the overlay";

    EXPECT_EQ(click({2, 2}), PauseOverlay::Choice::none);
    EXPECT_TRUE(clock.paused()) << "a click beside the buttons does not resume";
    EXPECT_EQ(click(resume), PauseOverlay::Choice::resume);
    EXPECT_FALSE(clock.paused());
    EXPECT_TRUE(game.level().isPlaying) << "the race goes on where it was";

    // Resume has ended the first pause, so the game is paused anew for the Menu button.
    clock.FocusLost();
    PauseOverlay::Show(scene, true);
    Time::timeScale = 0.0f;  // as a tutorial wait leaves it
    // Both counters are taken just before the click: the load count must go up by one while the
    // frame count stays, which shows that the reload happens within Press and waits for no frame.
    const int loads = scene.loadCount();
    const long frames = Time::frameCount();
    EXPECT_EQ(click(menu), PauseOverlay::Choice::menu);
    EXPECT_EQ(scene.loadCount(), loads + 1) << "at once";
    EXPECT_EQ(Time::frameCount(), frames) << "not one frame of the race ran on";
    EXPECT_FALSE(clock.paused());
    // Without this reset the reloaded level would inherit the stopped clock of the tutorial wait.
    EXPECT_EQ(Time::timeScale, 1.0f);
    runner.Step();
    EXPECT_FALSE(game.level().isPlaying);
    EXPECT_TRUE(scene.Find("MainMenu")) << "the level's menu";
    // The Menu click's release came while paused; the next click is the game's, whole.
    const glm::ivec2 start = centreOf("start");
    // The clock runs again, so the same events now go to the game. A frame between press and
    // release lets the UI see them one after the other.
    input.Handle(MouseEvent(SDL_MOUSEBUTTONDOWN, start), size, size);
    runner.Step();
    input.Handle(MouseEvent(SDL_MOUSEBUTTONUP, start), size, size);
    runner.Step();
    EXPECT_FALSE(scene.Find("MainMenu")) << "Start took the click";
    // Going back to the menu neither moves the saved level on nor pays coins.
    EXPECT_EQ(game.store.GetInt("LevelSaveID"), 3);
    EXPECT_EQ(game.store.GetInt("CoinSaveID"), 0);
}

// Paused in a lesson and resumed: the clock is as the lesson left it (stopped), the lesson's card
// still up, and the click on Resume was not the lesson's touch.
TEST_F(DesktopTest, ResumeInALessonGivesTheLessonBackItsStop) {
    GameSceneFixture game(1);
    HeadlessRunner& runner = *game.runner;
    Scene& scene = runner.scene();
    PauseOverlay::Add(scene);
    FrameClock clock;
    DesktopInput input(clock);
    const glm::ivec2 size(Screen::size());
    GameManager::instance->StartGame();
    runner.StepSeconds(1.0);
    const GameObject& card = *scene.Find("uiHint", true);
    ASSERT_TRUE(card.activeSelf());
    // The lesson must have stopped the clock by now; otherwise the same check at the end would say
    // nothing about resuming.
    ASSERT_EQ(Time::timeScale, 0.0f);

    input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), size, size);
    PauseOverlay::Show(scene, true);
    const UiRect r = RectTransform::Of(*scene.Find("pause-resume", true)).ScreenRect();
    const glm::ivec2 resume(int(r.center().x), size.y - int(r.center().y));
    input.Handle(MouseEvent(SDL_MOUSEBUTTONDOWN, resume), size, size);
    input.Handle(MouseEvent(SDL_MOUSEBUTTONUP, resume), size, size);
    const auto press = input.TakePausedPress();
    // Fatal, because the optional is dereferenced in the next line.
    ASSERT_TRUE(press);
    EXPECT_EQ(PauseOverlay::Press(scene, clock, *press), PauseOverlay::Choice::resume);
    PauseOverlay::Show(scene, false);
    // Ten frames give a leaked click time to act: a touch taken by the lesson would end its wait
    // and set the scale back to 1.
    runner.Step(10);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(card.activeSelf());
}

}  // namespace
}  // namespace medley
