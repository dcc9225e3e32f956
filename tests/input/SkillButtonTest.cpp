/*
 * Checks the action buttons of the control panel: cooldowns and their upgrades, the regrowing
 * dart, the keys that reach the buttons and the press effect. Each test builds its own
 * RouterTestScene and either spawns a bare button with chosen data or takes a shipped one from the
 * panel. It then presses the button by a direct call, a key or the pointer, and reads the outcome
 * from Observe and the button's own fields. Time passes only through Step, so waits are written in
 * seconds and turned into frames. Tests that loop over cases in one scene settle the hero, empty
 * the probe or destroy the old button, so that one case does not leak into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "input/BtnDartUI.h"
#include "input/BtnPressFX.h"
#include "input/ControllerInput.h"
#include "input/CoolDownSkillButton.h"
#include "input/CooldownBtn.h"
#include "input/RouterTestScene.h"
#include "platform/animation/Animator.h"
#include "platform/data/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "player/Player.h"

namespace ms {
namespace {

using State = GameManager::GameState;
using nlohmann::json;
using test::RouterTestScene;

// The waits in these tests count on 60 frames to the second.
constexpr int kFps = 60;
// Rounds to the nearest frame, since a difference of floats such as 2.9 - 1.5 may come out a hair
// under 84 frames and truncation would then lose one.
int Frames(float seconds) {
    return static_cast<int>(std::lround(seconds * kFps));
}

// A bare cooldown button of `type` (with a radial image, a group and a button on its
// object) made after the upgrades are stored; its first frame runs inside.
template <class T>
T* SpawnButton(RouterTestScene& level, const char* type, json fields = json::object()) {
    // `fields` goes to the tested component alone. `type` has to name the same component as T, or
    // the lookup at the end gives null.
    const json object = {{"name", std::string(type) + "Probe"},
                         {"components",
                          {{{"type", "RectTransform"}},
                           {{"type", "Image"}, {"fields", {{"type", "FilledRadial"}}}},
                           {{"type", "CanvasGroup"}},
                           {{"type", "Button"}},
                           {{"type", type}, {"fields", fields}}}}};
    GameObject* o =
        Instantiate(level.scene(), Prefab(std::string("tests/input/") + type + ".json", object), {});
    // EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value; callers assert on the pointer they get.
    EXPECT_NE(o, nullptr);
    level.Step();
    return o ? o->GetComponent<T>() : nullptr;
}

// Finds a shipped button by its name under the action buttons. A missing object or component is
// recorded as a failure and gives null, so the caller has to check before using it.
template <class T>
T* PanelButton(RouterTestScene& level, const char* name) {
    GameObject* o = level.PanelObject(std::string("Container/ActionButtons/") + name);
    T* b = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(b, nullptr) << name << " has no " << T::StaticType().name;
    return b;
}

// The dash upgrade comes off the cooldown with no floor: once it reaches the cooldown the
// dash is ready again on the very next frame.
TEST(SkillButton, TheDashUpgradeShortensTheCooldownWithoutAFloor) {
    RouterTestScene level;
    struct Case {
        float upgrade;
        float coolDown;
        bool readyNextFrame;
    };
    // The button's own cooldown is 3 s, so an upgrade of 1 leaves 2 and one of 5 leaves -2, which
    // is kept as it is and counts as ready.
    const Case cases[] = {{0, 3, false}, {1, 2, false}, {3, 0, true}, {5, -2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("doggeRecharge " + std::to_string(c.upgrade));
        GlobalValue::UpgradeItemPower("doggeRecharge", c.upgrade);
        CooldownBtn* dash = SpawnButton<CooldownBtn>(level, "CooldownBtn");
        ASSERT_NE(dash, nullptr);
        // The upgrades run 0, 1, 3, 5 and each is read back unchanged, so storing one replaces the
        // last instead of adding to it.
        EXPECT_FLOAT_EQ(dash->reduceTime, c.upgrade);
        EXPECT_FLOAT_EQ(dash->coolDown, c.coolDown);
        level.Settle();
        dash->OnBtnPress();
        EXPECT_EQ(level.Observe(), "dash");
        // Ends the dash just seen, so that a "dash" in the next look can only come from the second
        // press. The Step after it is the one frame the cooldown gets.
        level.Settle();
        level.Step();
        EXPECT_EQ(dash->isReady(), c.readyNextFrame);
        dash->OnBtnPress();
        EXPECT_EQ(level.Observe(), c.readyNextFrame ? "dash" : "");
        level.scene().Destroy(&dash->gameObject());
    }
}

// While cooling the button is locked and its ring refills with the time passed.
TEST(SkillButton, TheRingRefillsWhileTheButtonIsLocked) {
    RouterTestScene level;
    CooldownBtn* dash = SpawnButton<CooldownBtn>(level, "CooldownBtn");
    ASSERT_NE(dash, nullptr);
    // The probe's data sets neither of these references, so the button has to fill them in itself.
    Image* ring = dash->image.Get();
    CanvasGroup* group = dash->canvasGroup.Get();
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(ring->fillAmount, 1);
    dash->OnBtnPress();
    struct Mark {
        float at;  // seconds since the press
        float fill;
        bool usable;
    };
    // Marks count from the press, not from each other, and the loop steps only the difference: 30,
    // 60, 84 and 12 frames. The last two stand on either side of the 3 s cooldown. A full ring and
    // an unlocked button are expected together.
    const Mark marks[] = {
        {0.5f, 0.5f / 3, false}, {1.5f, 0.5f, false}, {2.9f, 2.9f / 3, false}, {3.1f, 1, true}};
    float t = 0;
    for (const Mark& m : marks) {
        SCOPED_TRACE(std::to_string(m.at) + " s");
        level.Step(Frames(m.at - t));
        t = m.at;
        // 0.02 of a 3 s ring is 0.06 s, which leaves room for a few frames of rounding.
        EXPECT_NEAR(ring->fillAmount, m.fill, 0.02f);
        EXPECT_EQ(group->interactable, m.usable);
        EXPECT_EQ(dash->isReady(), m.usable);
    }
}

// A skill cooldown never drops below 3 s; skill B keeps its own reduction from the data.
TEST(SkillButton, SkillCooldownsStopAtThreeSeconds) {
    RouterTestScene level;
    struct Case {
        const char* kind;
        float skillRecharge, hidingRecharge;  // the stored upgrades
        float coolDown, reduceTime;           // the button's data
        float expected;
    };
    // A uses only skillRecharge: 6 - 2 = 4 although hidingRecharge is 9, while 6 - 9 = -3 is
    // raised to 3. Hide uses only hidingRecharge: 5 - 0.5 = 4.5. B ignores both stored upgrades
    // and uses its own reduceTime: 5 - 1 = 4, and 5 - 4 = 1 is raised to 3.
    const Case cases[] = {
        {"A", 1, 0, 3, 0, 3},          {"A", 2, 9, 6, 0, 4}, {"A", 9, 0, 6, 0, 3}, {"Hide", 0, 10, 8, 0, 3},
        {"Hide", 9, 0.5f, 5, 0, 4.5f}, {"B", 2, 2, 5, 1, 4}, {"B", 0, 0, 5, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " cooldown " + std::to_string(c.coolDown));
        // Both upgrades are written for every case, zeros included, because a value stored for the
        // case before would still count.
        GlobalValue::UpgradeItemPower("skillRecharge", c.skillRecharge);
        GlobalValue::UpgradeItemPower("hidingRecharge", c.hidingRecharge);
        auto* button = SpawnButton<CoolDownSkillButton>(
            level, "CoolDownSkillButton",
            {{"skillAction", c.kind}, {"coolDown", c.coolDown}, {"reduceTime", c.reduceTime}});
        ASSERT_NE(button, nullptr);
        EXPECT_FLOAT_EQ(button->coolDown, c.expected);
        button->OnBtnPress();
        EXPECT_FLOAT_EQ(button->coolDownCounter, c.expected) << "the cooldown started is the floored one";
        // Looks only to empty the probe; the recorded request itself is not under test here.
        level.Observe();
        level.scene().Destroy(&button->gameObject());
    }
}

TEST(SkillButton, ARefusedSkillStartsNoCooldown) {
    RouterTestScene level;
    struct Case {
        const char* kind;
        const char* request;
    };
    const Case cases[] = {{"A", "BeginSkillA"}, {"B", "BeginSkillB"}, {"Hide", "BeginSkillHide"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto* button =
            SpawnButton<CoolDownSkillButton>(level, "CoolDownSkillButton", {{"skillAction", c.kind}});
        ASSERT_NE(button, nullptr);
        // The probe notes a request before it answers, so a refused skill still shows up in
        // Observe. What the refusal changes is the counter, which has to stay at 0.
        level.abilities()->skillResult = false;
        button->OnBtnPress();
        EXPECT_EQ(level.Observe(), c.request);
        level.Step();
        EXPECT_TRUE(button->isReady());
        EXPECT_FLOAT_EQ(button->coolDownCounter, 0);
        level.abilities()->skillResult = true;
        button->OnBtnPress();
        EXPECT_EQ(level.Observe(), c.request);
        level.Step();
        EXPECT_FALSE(button->isReady());
        // The probe would accept this one, so an empty look means that the button itself held the
        // request back.
        button->OnBtnPress();
        EXPECT_EQ(level.Observe(), "") << "a cooling button asks nothing";
        level.scene().Destroy(&button->gameObject());
    }
}

// Hiding stands the Hide button still, and its press ends the hiding whether it cools or not.
TEST(SkillButton, AHidePressDuringHidingEndsItEvenWhileCooling) {
    RouterTestScene level;
    Player* hero = level.player();
    ASSERT_NE(hero, nullptr);
    for (bool cooling : {false, true}) {
        SCOPED_TRACE(cooling ? "cooling" : "ready");
        auto* hide =
            SpawnButton<CoolDownSkillButton>(level, "CoolDownSkillButton", {{"skillAction", "Hide"}});
        ASSERT_NE(hide, nullptr);
        if (cooling) hide->OnBtnPress();
        EXPECT_EQ(level.Observe(), cooling ? "BeginSkillHide" : "");
        // 0 in the ready round and the full cooldown in the cooling round, as no frame has run
        // since the press.
        const float counter = hide->coolDownCounter;
        // Set by hand: the probe takes the skill request in the hero's place and only writes it
        // down, so the hero does not start hiding. For the same reason the flag is cleared by hand
        // after "HidingOff".
        hero->isSkillHidingWorking = true;
        level.Step(Frames(1));
        EXPECT_FLOAT_EQ(hide->coolDownCounter, counter) << "the cooldown waits while hiding";
        hide->OnBtnPress();
        EXPECT_EQ(level.Observe(), "HidingOff");
        EXPECT_FLOAT_EQ(hide->coolDownCounter, counter) << "ending the hiding starts no cooldown";
        hero->isSkillHidingWorking = false;
        level.Step(Frames(1));
        if (cooling) {
            EXPECT_LT(hide->coolDownCounter, counter) << "the cooldown goes on once the hiding ends";
        } else {
            EXPECT_TRUE(hide->isReady());
        }
        level.scene().Destroy(&hide->gameObject());
    }
}

// Going inactive while the continue offer waits (or the level is over) clears the
// cooldowns, so a continue finds every button ready; a controller hidden during play keeps
// them.
TEST(SkillButton, ButtonsAreReadyAtOnceAfterAContinue) {
    struct Case {
        State hiddenIn;
        bool ready;
    };
    // Finish goes with Playing here: both keep the cooldowns running, and only Waiting and Dead
    // clear them.
    const Case cases[] = {
        {State::Waiting, true}, {State::Dead, true}, {State::Playing, false}, {State::Finish, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("hidden in ") + GameManager::StateName(c.hiddenIn));
        RouterTestScene level;
        auto* dash = PanelButton<CooldownBtn>(level, "Dash");
        auto* skillA = PanelButton<CoolDownSkillButton>(level, "SkillA");
        auto* hide = PanelButton<CoolDownSkillButton>(level, "Hide");
        ASSERT_TRUE(dash && skillA && hide);
        // All three presses fall in one frame. Observe lists the hero's own state before the
        // probe's calls, hence the dash first.
        dash->OnBtnPress();
        skillA->OnBtnPress();
        hide->OnBtnPress();
        EXPECT_EQ(level.Observe(), "dash, BeginSkillA, BeginSkillHide");
        level.Settle();
        level.Step();
        GameObject* actions = level.PanelObject("Container/ActionButtons");
        // The state has to be in place before the buttons go inactive, because that is the moment
        // that decides whether the cooldowns are cleared.
        level.SetState(c.hiddenIn);
        actions->SetActive(false);
        level.Step(Frames(1));  // the death and the offer take a moment
        level.SetState(State::Playing);
        actions->SetActive(true);
        level.Step();
        EXPECT_EQ(dash->isReady(), c.ready);
        EXPECT_EQ(skillA->isReady(), c.ready);
        EXPECT_EQ(hide->isReady(), c.ready);
        // Pressing as well shows that the button acts on its readiness and does not merely report
        // it.
        dash->OnBtnPress();
        EXPECT_EQ(level.Observe(), c.ready ? "dash" : "");
    }
}

// With no dart the throw button grows one in 3 s, then stops; a thrown dart starts the
// growth over.
TEST(SkillButton, TheThrowButtonRegrowsOneDartAtZeroStock) {
    RouterTestScene level;
    auto* throwButton = PanelButton<BtnDartUI>(level, "Throw");
    ASSERT_NE(throwButton, nullptr);
    Text* label = throwButton->dartTxt.Get();
    Image* ring = throwButton->image.Get();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(label->text, "1");
    // The second round empties the stock again and expects the same half ring after 1.5 s, so the
    // growth must start from nothing and not from what the first round left.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        GlobalValue::SetBullets(0);
        level.Step(Frames(1.5f));
        EXPECT_EQ(GlobalValue::Bullets(), 0);
        EXPECT_EQ(label->text, "0");
        EXPECT_NEAR(ring->fillAmount, 0.5f, 0.02f);
        // 1.5 + 1.4 = 2.9 s is just short of the 3 s, and the 0.2 s after it brings the total to
        // 3.1 s.
        level.Step(Frames(1.4f));
        EXPECT_EQ(GlobalValue::Bullets(), 0) << "not before 3 s";
        level.Step(Frames(0.2f));
        // Reads the stored number with -1 as the fallback, so a missing entry fails the check.
        EXPECT_EQ(GlobalValue::GetInt("Bullets", -1), 1);
        level.Step();
        EXPECT_EQ(label->text, "1");
        EXPECT_FLOAT_EQ(ring->fillAmount, 1);
        // Ten seconds would be enough for three more darts if the growth did not stop at one.
        level.Step(Frames(10));
        EXPECT_EQ(GlobalValue::GetInt("Bullets", -1), 1) << "one dart, then no more";
    }
    // Its press throws, through the router.
    Button* button = throwButton->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    // Goes straight to the button, with no position on the screen. No Step follows, so the throw
    // has to reach the probe within this call.
    button->OnPointerDown({});
    EXPECT_EQ(level.Observe(), "RangeAttack(false)");
}

// The keys of the dash and the skills reach their buttons, once each, and share the
// buttons' cooldowns: no other road dashes or starts a skill.
TEST(SkillButton, TheKeyboardReachesEachButtonOnce) {
    RouterTestScene level;
    struct Case {
        const char* key;
        const char* button;
        const char* first;
    };
    const Case cases[] = {{"<Keyboard>/l", "Dash", "dash"},
                          {"<Keyboard>/p", "SkillA", "BeginSkillA"},
                          {"<Keyboard>/h", "Hide", "BeginSkillHide"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        level.Settle();
        // One press that acts and two that must not. All three rounds have to fit inside the
        // cooldown, or a later press would act again.
        for (const char* expected : {c.first, "", ""}) {
            level.Press(c.key);
            level.Step();
            EXPECT_EQ(level.Observe(), expected) << "a second press inside the cooldown does nothing";
            // The release gets a frame of its own, so that the next press is a new one to the
            // action map.
            level.Release(c.key);
            level.Step();
            // Stops a dash still under way, which the next look would otherwise report as a second
            // one.
            level.Settle();
        }
        // The shipped buttons' own cooldowns (the skills' are longer than the dash's).
        GameObject* button = level.PanelObject(std::string("Container/ActionButtons/") + c.button);
        ASSERT_NE(button, nullptr);
        const CooldownBtn* dash = button->GetComponent<CooldownBtn>();
        const CoolDownSkillButton* skill = button->GetComponent<CoolDownSkillButton>();
        ASSERT_TRUE(dash || skill);
        // The extra 0.1 s is 6 frames: a cooldown of 3 s waits 186 frames, counted from after the
        // last ignored press.
        level.Step(Frames((dash ? dash->coolDown : skill->coolDown) + 0.1f));
        level.Press(c.key);
        level.Step();
        EXPECT_EQ(level.Observe(), c.first) << "ready again after the cooldown";
        level.Release(c.key);
        level.Step();
    }
    // A button that is turned off takes its key with it.
    level.Settle();
    // Waits out a 3 s dash cooldown first, so that the missing dash below can only be due to
    // TurnDash.
    level.Step(Frames(3.1f));
    level.router().TurnDash(false);
    level.Press("<Keyboard>/l");
    level.Step();
    EXPECT_EQ(level.Observe(), "");
    level.Release("<Keyboard>/l");
    level.Step();
}

// The press effect follows the pointer: a mouse over the button, or a finger holding it.
TEST(SkillButton, ThePressEffectHoldsWhileThePointerIsOnTheButton) {
    RouterTestScene level;
    GameObject* jump = level.PanelObject("Container/ActionButtons/Jump");
    ASSERT_NE(jump, nullptr);
    Animator* anim = jump->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    UISystem& ui = level.scene().Service<UISystem>();
    const Vec2 on = level.Centre("Container/ActionButtons/Jump");
    const Vec2 off{640, 40};
    struct Step {
        const char* what;
        std::function<void()> act;
        bool holding;
    };
    // The steps build on each other and must keep this order. Lifting the finger ends the hold,
    // but a mouse click does not, as the mouse is still over the button until it moves to `off`.
    const Step steps[] = {
        {"a finger lands", [&] { ui.PointerDown(on, 1); }, true},
        {"the finger lifts", [&] { ui.PointerUp(on, 1); }, false},
        {"the mouse comes over", [&] { ui.PointerMove(on); }, true},
        {"the mouse clicks", [&] { ui.PointerDown(on), ui.PointerUp(on); }, true},
        {"the mouse leaves", [&] { ui.PointerMove(off); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // Six frames give the animator time to change state after the flag does.
        level.Step(Frames(0.1f));
        // The flag shows that the effect noticed the pointer; the state name shows that the
        // animator followed it.
        EXPECT_EQ(anim->GetBool(BtnPressFX::kHolding), s.holding);
        EXPECT_EQ(anim->CurrentStateName(), s.holding ? "holding" : "release");
    }
}

}  // namespace
}  // namespace ms
