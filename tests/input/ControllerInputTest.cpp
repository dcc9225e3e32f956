/*
 * Tests the router on two routes to the hero: direct calls of its request methods, and key or
 * gamepad presses that travel through the devices and its action map. Effects are read back with
 * Observe(), held directions from the hero's input.x together with movingLeft() and movingRight().
 * Because the play state gates part of the requests, the table tests return to Playing, settle,
 * and only then switch to the state under test. The remaining tests cover the fall-down
 * notification, a level without a player and the developer restart. They touch static state that
 * outlives a scene, such as subscriptions, launch options and the time scale, and so put it back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "input/ControllerInput.h"
#include "input/RouterTestScene.h"
#include "platform/app/LaunchOptions.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "player/Player.h"
#include "ui/MenuManager.h"

namespace ms {
namespace {

using State = GameManager::GameState;
using test::RouterTestScene;

// The gating test runs each request in each of these states, 13 times 5 combinations; a new state
// is covered there only once it is added here.
constexpr State kStates[] = {State::Menu, State::Playing, State::Dead, State::Finish, State::Waiting};

// Every request the router takes, called as the on-screen buttons and other components
// call it; the gated ones reach the hero only while playing.
TEST(ControllerInput, RequestsAreGatedOnThePlayState) {
    RouterTestScene level;
    ControllerInput& router = level.router();
    Player* hero = level.player();
    ASSERT_NE(hero, nullptr);
    struct Request {
        const char* name;
        bool gated;
        // The lambdas hold references to the test's router and hero, so the table must not outlive
        // them.
        std::function<void()> call;
        const char* effect;  // what Observe() reports when it reached the hero
    };
    const std::vector<Request> requests = {
        {"MoveRight", true, [&] { router.MoveRight(); }, "move right"},
        {"MoveLeft", true, [&] { router.MoveLeft(); }, "move left"},
        {"FallDown", true, [&] { router.FallDown(); }, "down"},
        {"Jump", true, [&] { router.Jump(); }, "rising fast"},
        {"JumpOff", true, [&] { hero->velocity.y = 20, router.JumpOff(); }, "rising"},
        {"MeleeAttack", true, [&] { router.MeleeAttack(); }, "MeleeAttack"},
        {"RangeAttack", true, [&] { router.RangeAttack(false); }, "RangeAttack(false)"},
        {"Dogge", false, [&] { router.Dogge(); }, "dash"},
        {"UseShield", false, [&] { router.UseShield(true); }, "shield"},
        {"SkillActionA", false, [&] { EXPECT_TRUE(router.SkillActionA()); }, "BeginSkillA"},
        {"SkillActionB", false, [&] { EXPECT_TRUE(router.SkillActionB()); }, "BeginSkillB"},
        {"SkillActionHide", false, [&] { EXPECT_TRUE(router.SkillActionHide()); }, "BeginSkillHide"},
        {"SkillActionHideOff", false, [&] { router.SkillActionHideOff(); }, "HidingOff"},
    };
    for (State state : kStates) {
        for (const Request& r : requests) {
            SCOPED_TRACE(std::string(r.name) + " in " + GameManager::StateName(state));
            // Playing and Settle() come first so that each request starts from a hero at rest,
            // whatever the previous state and request left behind. The state under test is set
            // last, just before the call.
            level.SetState(State::Playing);
            level.Settle();
            level.SetState(state);
            r.call();
            // JumpOff's own setup raises the hero; the cut is what shows it was passed on.
            const bool passes = !r.gated || state == State::Playing;
            const std::string dropped = std::string(r.name) == "JumpOff" ? "rising fast" : "";
            // Read without a Step(), so the request has to act within the call. In Dead, for
            // example, MeleeAttack leaves an empty text, while JumpOff leaves the velocity of 20
            // uncut and reads "rising fast"; in Playing it is cut to "rising".
            EXPECT_EQ(level.Observe(), passes ? r.effect : dropped);
        }
    }
    // The throw button lets go of a held throw in any state.
    level.SetState(State::Dead);
    // Set by hand, so no throw has to be started, which the gate would refuse in this state.
    hero->isHoldNormalBullet = true;
    router.NoHoldingNormalBullet();
    EXPECT_FALSE(hero->isHoldNormalBullet);
}

TEST(ControllerInput, ARefusedSkillAnswersFalse) {
    RouterTestScene level;
    level.abilities()->skillResult = false;
    EXPECT_FALSE(level.router().SkillActionA());
    EXPECT_FALSE(level.router().SkillActionB());
    EXPECT_FALSE(level.router().SkillActionHide());
    // The refused skills were still asked, once each and in call order: the refusal comes from the
    // abilities and not from a gate in the router.
    EXPECT_EQ(level.Observe(), "BeginSkillA, BeginSkillB, BeginSkillHide");
}

// The keyboard and gamepad bindings, through the devices and the router's own action map.
TEST(ControllerInput, KeysAndButtonsReachTheHeroThroughTheActionMap) {
    RouterTestScene level;
    struct Case {
        const char* control;
        State state;
        const char* held;      // Observe() one frame after the press
        const char* released;  // and one frame after the release
    };
    // Both texts of a row belong to the same state, which does not change between press and
    // release. Space held reads "rising fast" and released "rising", so the release has to travel
    // through the action map as a request of its own.
    const Case cases[] = {
        {"<Keyboard>/d", State::Playing, "move right", ""},
        {"<Gamepad>/leftStick/right", State::Playing, "move right", ""},
        {"<Keyboard>/a", State::Playing, "move left", ""},
        {"<Gamepad>/leftStick/left", State::Playing, "move left", ""},
        {"<Keyboard>/s", State::Playing, "down", "down"},
        {"<Keyboard>/space", State::Playing, "rising fast", "rising"},
        {"<Gamepad>/buttonSouth", State::Playing, "rising fast", "rising"},
        {"<Keyboard>/j", State::Playing, "MeleeAttack", ""},
        {"<Gamepad>/buttonWest", State::Playing, "MeleeAttack", ""},
        {"<Keyboard>/k", State::Playing, "RangeAttack(false)", ""},
        {"<Gamepad>/buttonNorth", State::Playing, "RangeAttack(false)", ""},
        {"<Keyboard>/n", State::Playing, "shield", ""},
        // Outside play only the shield gets through.
        {"<Keyboard>/d", State::Dead, "", ""},
        {"<Keyboard>/s", State::Waiting, "", ""},
        {"<Keyboard>/space", State::Menu, "", ""},
        {"<Keyboard>/j", State::Finish, "", ""},
        {"<Keyboard>/k", State::Dead, "", ""},
        {"<Keyboard>/n", State::Dead, "shield", ""},
        // Bound, but nothing in the level reacts to them.
        {"<Keyboard>/w", State::Playing, "", ""},
        {"<Keyboard>/escape", State::Playing, "", ""},
        {"<Gamepad>/start", State::Playing, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " in " + GameManager::StateName(c.state));
        // The row before may have left Dead, Menu or another state behind, so play is restored
        // before settling.
        level.SetState(State::Playing);
        level.Settle();
        level.SetState(c.state);
        level.Press(c.control);
        level.Step();
        EXPECT_EQ(level.Observe(), c.held);
        level.Release(c.control);
        level.Step();
        EXPECT_EQ(level.Observe(), c.released);
    }
}

// The router follows one direction at a time. A new press replaces it, and a release counts only
// if it belongs to the current one. In the first sequence d gives 1, a turns it to -1, letting go
// of d leaves -1, and letting go of a gives 0. The older direction is not taken up again, even if
// its key is still down.
TEST(ControllerInput, TheNewestHeldDirectionWinsAndOnlyItsReleaseStops) {
    struct Step {
        const char* control;
        bool down;
        float inputX;  // the hero's input after two frames
        bool left, right;
    };
    const std::vector<std::vector<Step>> sequences = {
        {{"<Keyboard>/d", true, 1, false, true},
         {"<Keyboard>/a", true, -1, true, false},
         {"<Keyboard>/d", false, -1, true, false},  // releasing the older direction changes nothing
         {"<Keyboard>/a", false, 0, false, false}},
        {{"<Keyboard>/a", true, -1, true, false},
         {"<Gamepad>/leftStick/right", true, 1, false, true},
         {"<Keyboard>/a", false, 1, false, true},
         {"<Gamepad>/leftStick/right", false, 0, false, false}},
        {{"<Keyboard>/d", true, 1, false, true},
         {"<Keyboard>/a", true, -1, true, false},
         {"<Keyboard>/a", false, 0, false, false},  // the newer one released: stop, though d is held
         {"<Keyboard>/d", false, 0, false, false}},
    };
    RouterTestScene level;
    Player* hero = level.player();
    ASSERT_NE(hero, nullptr);
    for (size_t s = 0; s < sequences.size(); ++s) {
        // Each sequence ends with its controls released, so no key carries over and only the hero
        // has to be settled.
        level.Settle();
        for (size_t i = 0; i < sequences[s].size(); ++i) {
            const Step& step = sequences[s][i];
            SCOPED_TRACE("sequence " + std::to_string(s) + " step " + std::to_string(i));
            if (step.down)
                level.Press(step.control);
            else
                level.Release(step.control);
            // A held direction is applied again while playing, so the second frame would show one
            // that wrongly comes back after a release.
            level.Step(2);
            EXPECT_EQ(hero->input.x, step.inputX);
            EXPECT_EQ(level.router().movingLeft(), step.left);
            EXPECT_EQ(level.router().movingRight(), step.right);
        }
    }
}

TEST(ControllerInput, AHeldDirectionResumesWhenPlayReturns) {
    RouterTestScene level;
    Player* hero = level.player();
    ASSERT_NE(hero, nullptr);
    level.Press("<Keyboard>/d");
    level.Step();
    EXPECT_EQ(hero->input.x, 1);

    level.SetState(State::Dead);
    // Clears the hero's input but not the direction the router remembers, and that memory is what
    // sets input.x to 1 again on the first playing frame.
    hero->StopMove();  // as dying does
    level.Step(3);
    EXPECT_EQ(hero->input.x, 0) << "nothing is re-applied outside play";
    level.SetState(State::Playing);
    level.Step();
    EXPECT_EQ(hero->input.x, 1) << "the first playing frame moves again without a new press";

    // A release outside play is dropped, so the direction is still held afterwards...
    level.SetState(State::Waiting);
    level.Release("<Keyboard>/d");
    level.Step();
    EXPECT_TRUE(level.router().movingRight());
    // ...until the level controller's continue lets go of it as play resumes.
    level.game()->Continue();
    // The 100 frames cover 1.5 s as long as a frame lasts more than 15 ms; a shorter test frame
    // would need more steps.
    level.Step(100);  // past the continue's 1.5 s
    // Checked before the input, because outside play the hero would stand still anyway and the
    // zero below would prove nothing.
    EXPECT_EQ(level.game()->State, State::Playing);
    EXPECT_EQ(hero->input.x, 0);
    EXPECT_FALSE(level.router().movingRight());
}

// Codes 1 and -1 stop the hero only if that same direction is held and the state is Playing. Code
// -2 stops it in any state and whatever is held, and other values such as 0, 2 or -3 do nothing.
// With right held, StopMove(1) stops, StopMove(-1) does not, and in Dead only StopMove(-2) does.
TEST(ControllerInput, StopMoveCodes) {
    struct Case {
        const char* held;  // "right", "left" or "none"
        State state;
        int direction;
        bool stops;
    };
    const Case cases[] = {
        {"right", State::Playing, 1, true},  {"right", State::Playing, -1, false},
        {"left", State::Playing, -1, true},  {"left", State::Playing, 1, false},
        {"right", State::Playing, 0, false}, {"left", State::Playing, 0, false},
        {"right", State::Playing, 2, false}, {"right", State::Playing, -3, false},
        {"right", State::Dead, 1, false},    {"left", State::Waiting, -1, false},
        {"right", State::Dead, -2, true},    {"left", State::Menu, -2, true},
        {"left", State::Playing, -2, true},  {"none", State::Finish, -2, true},
    };
    RouterTestScene level;
    ControllerInput& router = level.router();
    Player* hero = level.player();
    ASSERT_NE(hero, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held) + " held, " + GameManager::StateName(c.state) + ", StopMove(" +
                     std::to_string(c.direction) + ")");
        level.SetState(State::Playing);
        level.Settle();
        // Copied into a string so that the comparisons below look at the text and not at the
        // pointer.
        const std::string held = c.held;
        if (held == "right") router.MoveRight();
        if (held == "left") router.MoveLeft();
        if (held == "none") hero->input.x = 1;  // moving by other means: a forced stop still stops it
        // Comes after the movement calls, since those are gated and would be dropped in a state
        // such as Dead, leaving nothing to stop.
        level.SetState(c.state);
        router.StopMove(c.direction);
        // The hero and the router both have to let go. If only input.x were cleared, the
        // remembered direction would move the hero again on a playing frame.
        const bool stopped = hero->input.x == 0 && !router.movingLeft() && !router.movingRight();
        EXPECT_EQ(stopped, c.stops);
    }
}

// Takes its subscriptions back from the process-wide notification, even when a test fails.
struct Subscriptions {
    std::vector<ControllerInput::UpButtonEvent::Id> ids;
    // The second id arrives here after its handler was already removed during the test, so
    // Unsubscribe() has to accept an id that is no longer listed.
    ~Subscriptions() {
        for (auto id : ids) ControllerInput::pressUpButton.Unsubscribe(id);
    }
};

TEST(ControllerInput, AcceptedFallDownsNotifyTheSwitches) {
    RouterTestScene level;
    int heard = 0;
    // Declared after the counter and therefore destroyed before it, so no subscriber is left with
    // a reference to a variable that is gone.
    Subscriptions subs;
    // Declared ahead of both handlers because the first one captures it by reference; it gets its
    // real value before the notification is first raised.
    ControllerInput::UpButtonEvent::Id second = 0;
    subs.ids.push_back(ControllerInput::pressUpButton.Subscribe([&] {
        ++heard;
        ControllerInput::pressUpButton.Unsubscribe(second);  // changing the list while it is raised
    }));
    // Adding 100 where the other handler adds 1 lets the total tell who was called: 101 means
    // both, once each.
    second = ControllerInput::pressUpButton.Subscribe([&] { heard += 100; });
    subs.ids.push_back(second);
    level.router().FallDown();
    EXPECT_EQ(heard, 101) << "everyone subscribed when it was raised is called";
    level.SetState(State::Dead);
    level.router().FallDown();
    EXPECT_EQ(heard, 101) << "a dropped request raises nothing";
    level.SetState(State::Playing);
    level.Press("<Keyboard>/s");
    level.Step();
    level.Release("<Keyboard>/s");
    level.Step();
    // One more and not 101 more: the second handler is gone after the first raise. It is also not
    // two more, so the press of the key notifies and its release does not.
    EXPECT_EQ(heard, 102);
    EXPECT_EQ(ControllerInput::pressUpButton.subscriberCount(), 1);
}

TEST(ControllerInput, ALevelWithoutAPlayerSaysSoAndGoesOn) {
    LogCapture log;
    // The log capture is declared first because the message about the missing player comes while
    // the scene is being built.
    RouterTestScene level({.withPlayer = false});
    EXPECT_EQ(log.CountContaining("There are no Player character on scene"), 1);
    ControllerInput& router = level.router();
    router.MoveRight();
    router.Jump();
    router.MeleeAttack();
    router.UseShield(true);
    router.Dogge();
    // Without a hero there is nobody to accept the skill, so the answer has to be false, the same
    // as for a refusal.
    EXPECT_FALSE(router.SkillActionA());
    level.Press("<Keyboard>/d");
    level.Step(2);
    level.Release("<Keyboard>/d");
    level.Step();
    // The one error is the message from building the scene; neither the direct calls nor the key
    // presses may add another.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "nothing else went wrong";
}

class DeveloperRestart : public ::testing::Test {
  protected:
    // Runs after a failed ASSERT as well, so the dev flag does not leak into other tests.
    void TearDown() override { LaunchOptions::SetCurrent(saved_); }
    LaunchOptions saved_ = LaunchOptions::Current();
};

TEST_F(DeveloperRestart, LeftCtrlAndRRestartsOnceOnlyWithDev) {
    struct Case {
        bool dev;
        bool ctrl;
        bool shift;
        bool restarts;  // through the menu's loading panel
        bool wipes;     // the saved progress, then the boot scene
    };
    // Ctrl decides whether R counts at all, Shift turns the restart into a wipe, and without the
    // dev flag neither happens. The restart and the wipe exclude each other: no row expects both.
    const Case cases[] = {{false, true, false, false, false},
                          {true, false, false, false, false},
                          {true, true, false, true, false},
                          {false, true, true, false, false},
                          {true, true, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dev ? "--dev" : "no --dev") + (c.ctrl ? ", Ctrl" : "") +
                     (c.shift ? ", Shift" : "") + " and R");
        // Starts from the saved options each time, so only the dev flag differs between rows, and
        // sets them before the scene is built.
        LaunchOptions o = saved_;
        o.dev = c.dev;
        LaunchOptions::SetCurrent(o);
        // The level controller is there too: the router alone answers the shortcut.
        RouterTestScene level({.withMenu = true});
        SceneManager& scenes = level.engine().engine().scenes();
        scenes.SetRegistry({{"Boot", "scenes/Boot.json"}});
        GameObject& loading = level.scene().Find("Menu")->transform().Find("Loading")->gameObject();
        // If the panel were visible from the start, finding it active later would not prove that a
        // restart had begun.
        ASSERT_FALSE(loading.activeSelf()) << "the loading panel starts hidden";
        // A marker in the saved values: it still reads 7 after a plain restart, and falls back to
        // the default 0 once the progress is wiped.
        GlobalValue::SetInt("restartProbe", 7);
        // An unusual time scale makes the restart visible: it has to set 1, while a row without a
        // restart has to leave 0.5 alone.
        Time::SetTimeScale(0.5f);
        // Started after the scene is built, so only messages caused by the shortcut are searched.
        LogCapture log;
        // The modifiers go down before R and all of them before the same Step(), so the router
        // sees the full combination in the frame in which R is new.
        if (c.ctrl) level.Press("<Keyboard>/leftCtrl");
        if (c.shift) level.Press("<Keyboard>/leftShift");
        level.Press("<Keyboard>/r");
        level.Step();
        // The test scene is not registered, so an immediate reload of it would say so.
        EXPECT_FALSE(log.Contains("LoadScene: ")) << "a second owner reloaded the scene";
        EXPECT_EQ(GlobalValue::GetInt("restartProbe", 0), c.wipes ? 0 : 7);
        EXPECT_EQ(scenes.switches(), c.wipes ? 1 : 0) << "no immediate reload besides the wipe's";
        // After a wipe Boot is the active scene, so only its name is checked and the loading panel
        // of the scene left behind is not read.
        if (c.wipes) {
            EXPECT_EQ(scenes.active().name(), "Boot");
        } else {
            EXPECT_EQ(loading.activeSelf(), c.restarts);
            EXPECT_EQ(Time::timeScale(), c.restarts ? 1.f : 0.5f);
        }
        // The three keys are released whether or not the row pressed them, and a frame runs so
        // that the next row begins with none held.
        level.Release("<Keyboard>/r");
        level.Release("<Keyboard>/leftShift");
        level.Release("<Keyboard>/leftCtrl");
        level.Step();
        // The time scale is static, so without this the 0.5 of a row that does not restart would
        // carry over into whatever runs next.
        Time::SetTimeScale(1);
    }
}

}  // namespace
}  // namespace ms
