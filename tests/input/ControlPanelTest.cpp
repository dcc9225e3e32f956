/*
 * Presses the buttons of the on-screen panel in a RouterTestScene and checks what reaches the
 * hero, where the buttons sit, and when groups or single buttons disappear. Most tests change one
 * condition (a hero flag, a layer, the dialogue flag, the last input device), run a frame with
 * Step() so that the panel can follow, and read it back through Look() and PressAndRelease(). The
 * scene is reused within a test, so Settle() separates one press from the next. The layer table
 * and the input devices are reached through static calls and not through the scene.
 */
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "input/ControlPanelVisibility.h"
#include "input/ControllerInput.h"
#include "input/RouterTestScene.h"
#include "platform/app/Trace.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevices.h"
#include "platform/log/Log.h"
#include "platform/scene/Layers.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "player/Player.h"

namespace ms {
namespace {

using State = GameManager::GameState;
using test::RouterTestScene;

// Only the layout test walks this list and the next one, so a button added to the panel is not
// measured until its path is listed here.
const char* const kMovement[] = {"Container/Movement/Left", "Container/Movement/Right",
                                 "Container/Movement/Down"};
const char* const kActions[] = {"Container/ActionButtons/Jump",   "Container/ActionButtons/Melee",
                                "Container/ActionButtons/Shield", "Container/ActionButtons/Throw",
                                "Container/ActionButtons/Dash",   "Container/ActionButtons/SkillA",
                                "Container/ActionButtons/Hide"};

// An empty path means the panel's root, whose group follows the last input device; the groups
// below it follow the hero, the layer and the dialogue. Null stands for a missing object as well
// as a missing CanvasGroup.
CanvasGroup* Group(RouterTestScene& level, const std::string& path) {
    GameObject* o = path.empty() ? level.scene().Find("ControlPanel") : level.PanelObject(path);
    return o ? o->GetComponent<CanvasGroup>() : nullptr;
}

// What a group lets through: "shown" (visible, usable), "hidden" (invisible, taps go
// through), or the odd mixtures spelled out.
std::string Look(const CanvasGroup* g) {
    // A missing group becomes a text of its own, so the comparison fails with a readable message
    // instead of a null access.
    if (!g) return "no group";
    // The alpha is compared exactly, so a group caught halfway through a fade is not "shown": 0.5
    // with both flags set gives "alpha 0.500000 blocking".
    if (g->alpha == 1 && g->interactable && g->blocksRaycasts) return "shown";
    // An invisible group that still blocks raycasts would swallow taps, so it does not count as
    // hidden but falls through to "alpha 0.000000 ...".
    if (g->alpha == 0 && !g->blocksRaycasts) return g->interactable ? "hidden" : "hidden, locked";
    return "alpha " + std::to_string(g->alpha) + (g->interactable ? "" : " locked") +
           (g->blocksRaycasts ? " blocking" : "");
}

// Presses and releases the pointer on a panel element, one frame apart; what Observe()
// reports after the press and after the release.
std::array<std::string, 2> PressAndRelease(RouterTestScene& level, const std::string& path) {
    // The pointer calls go straight to the UISystem and the position is computed once, so the
    // release lands on the same point even if the press made the button move or vanish.
    UISystem& ui = level.scene().Service<UISystem>();
    const Vec2 at = level.Centre(path);
    ui.PointerDown(at);
    level.Step();
    // Has to be read before PointerUp(), because the release can change the effect, as it does
    // when it cuts a jump short.
    std::string held = level.Observe();
    ui.PointerUp(at);
    level.Step();
    return {held, level.Observe()};
}

TEST(ControlPanel, EveryButtonReachesTheRouter) {
    RouterTestScene level;
    struct Case {
        const char* button;
        const char* held;
        const char* released;
    };
    // The third column tells what outlasts the button. Letting go ends a movement or the shield,
    // and it turns "rising fast" into "rising" for Jump, while Down and Dash still report their
    // effect one frame after the release.
    const Case cases[] = {
        {"Container/Movement/Left", "move left", ""},
        {"Container/Movement/Right", "move right", ""},
        {"Container/Movement/Down", "down", "down"},
        {"Container/ActionButtons/Jump", "rising fast", "rising"},
        {"Container/ActionButtons/Melee", "MeleeAttack", ""},
        {"Container/ActionButtons/Shield", "shield", ""},
        {"Container/ActionButtons/Throw", "RangeAttack(false)", ""},
        {"Container/ActionButtons/Dash", "dash", "dash"},
        {"Container/ActionButtons/SkillA", "BeginSkillA", ""},
        {"Container/ActionButtons/Hide", "BeginSkillHide", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // One scene serves all the rows; without settling, the dash or jump of one row would show
        // up in the text expected from the next.
        level.Settle();
        const auto seen = PressAndRelease(level, c.button);
        EXPECT_EQ(seen[0], c.held);
        EXPECT_EQ(seen[1], c.released);
    }
    // The movement buttons are gated like the keys.
    level.Settle();
    // The state is changed only after settling, so an empty result means that the press was
    // dropped and not that an older movement had just ended.
    level.SetState(State::Dead);
    EXPECT_EQ(PressAndRelease(level, "Container/Movement/Right")[0], "");
}

TEST(ControlPanel, IsLaidOutForAPhoneHeldSideways) {
    RouterTestScene level;
    std::vector<DrawRect> shownTogether;
    // Checks one button against a 1280 by 720 canvas and keeps its rectangle for the overlap check
    // below. The limits are inclusive: a movement button at x 520 with width 120 ends at 640 and
    // still counts as left, and an action button may start at exactly 640. The y limit of 180
    // keeps the top quarter of the canvas free.
    const auto check = [&](const char* path, bool left) {
        SCOPED_TRACE(path);
        const DrawRect r = level.PanelObject(path)->GetComponent<RectTransform>()->CanvasRect();
        EXPECT_GE(r.w, 120) << "a thumb-sized target";
        EXPECT_GE(r.h, 120);
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.w, 1280);
        EXPECT_GE(r.y, 180) << "in the lower part of the screen";
        EXPECT_LE(r.y + r.h, 720);
        if (left) {
            EXPECT_LE(r.x + r.w, 640) << "the movement buttons are on the left";
        } else {
            EXPECT_GE(r.x, 640) << "the action buttons are on the right";
        }
        shownTogether.push_back(r);
    };
    for (const char* b : kMovement) check(b, true);
    for (const char* b : kActions) check(b, false);
    // Compares each pair once, 45 pairs for the ten buttons. Starting j at i + 1 keeps a rectangle
    // from being compared with itself, which would count as an overlap. In the failure text,
    // indexes 0 to 2 are movement buttons and 3 to 9 are actions.
    for (size_t i = 0; i < shownTogether.size(); ++i)
        for (size_t j = i + 1; j < shownTogether.size(); ++j) {
            const DrawRect& a = shownTogether[i];
            const DrawRect& b = shownTogether[j];
            // Two rectangles are apart when one ends before the other begins on either axis.
            // Touching edges are allowed: x 640 with width 120 ends at 760, so a neighbour
            // starting at 760 passes.
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << "buttons " << i << " and " << j << " overlap";
        }
    // The two buttons that stand in for others appear only when those are unusable.
    EXPECT_FALSE(level.PanelObject("HidingOff")->activeSelf());
    EXPECT_FALSE(level.PanelObject("Container/DialogueNext")->activeSelf());
}

TEST(ControlPanel, TheHidingSkillFadesThePanelButItsOffButton) {
    RouterTestScene level;
    Player* hero = level.player();
    ASSERT_NE(hero, nullptr);
    // The flag is set by hand, so the test covers how the panel reacts to it and not how the skill
    // is started.
    hero->isSkillHidingWorking = true;
    level.Step();
    // Plain "hidden" and not "hidden, locked": this fade leaves the group interactable and takes
    // away only its alpha and its raycasts. HidingOff sits beside Container and not inside it, so
    // the fade does not reach it.
    EXPECT_EQ(Look(Group(level, "Container")), "hidden");
    EXPECT_TRUE(level.PanelObject("HidingOff")->activeSelf());
    EXPECT_EQ(PressAndRelease(level, "Container/Movement/Left")[0], "") << "taps go through the faded panel";
    EXPECT_EQ(PressAndRelease(level, "HidingOff")[0], "HidingOff");

    // The test clears the flag itself, so the way back is checked whatever the tap on HidingOff
    // did to it.
    hero->isSkillHidingWorking = false;
    level.Step();
    EXPECT_EQ(Look(Group(level, "Container")), "shown");
    EXPECT_FALSE(level.PanelObject("HidingOff")->activeSelf());
}

// Adds the "HidingZone" layer for one test and puts the layer table back afterwards.
class WithHidingZoneLayer {
  public:
    // Layers::Set() takes the whole table together with the tags, so all 32 names and the tags are
    // saved first and the change is made on a copy. If the name exists already, the same table is
    // written back.
    WithHidingZoneLayer() {
        for (int i = 0; i < 32; ++i) saved_[static_cast<size_t>(i)] = Layers::LayerToName(i);
        tags_ = Layers::Tags();
        std::array<std::string, 32> names = saved_;
        if (Layers::NameToLayer("HidingZone") < 0)
            for (auto& n : names)
                if (n.empty()) {
                    // Takes the first free slot and stops; without the break, every empty slot
                    // would get the name. With no free slot nothing is added, and the test's
                    // ASSERT_GE on the lookup catches that.
                    n = "HidingZone";
                    break;
                }
        Layers::Set(names, tags_);
    }
    // Runs on an early return from a failed ASSERT too, so later tests find the table as it was.
    ~WithHidingZoneLayer() { Layers::Set(saved_, tags_); }

  private:
    std::array<std::string, 32> saved_;
    std::vector<std::string> tags_;
};

TEST(ControlPanel, InAHidingZoneOnlyTheActionButtonsVanish) {
    RouterTestScene level;
    WithHidingZoneLayer layers;  // the router looks the layer up every frame
    Player* hero = level.player();
    ASSERT_NE(hero, nullptr);
    // A negative index means that the layer could not be added; stop here rather than pass it to
    // SetLayer().
    ASSERT_GE(Layers::NameToLayer("HidingZone"), 0);
    hero->isBlinking = true;  // keeps the hero from putting itself back on its own layer
    hero->gameObject().SetLayer(Layers::NameToLayer("HidingZone"));
    level.Step();
    // Unlike the fade of the hiding skill, this one also drops interactable, and it works on the
    // inner ActionButtons group. The outer Container stays "shown", which is why the movement
    // buttons still answer below.
    EXPECT_EQ(Look(Group(level, "Container/ActionButtons")), "hidden, locked");
    EXPECT_EQ(Look(Group(level, "Container")), "shown");
    EXPECT_EQ(PressAndRelease(level, "Container/ActionButtons/Melee")[0], "");
    EXPECT_EQ(PressAndRelease(level, "Container/Movement/Right")[0], "move right");

    level.Settle();
    hero->gameObject().SetLayer(Layers::NameToLayer("Player"));
    level.Step();
    EXPECT_EQ(Look(Group(level, "Container/ActionButtons")), "shown");
    EXPECT_EQ(PressAndRelease(level, "Container/ActionButtons/Melee")[0], "MeleeAttack");
}

TEST(ControlPanel, DuringDialogueTheNextLineButtonReplacesTheActions) {
    LogCapture log;
    RouterTestScene level;
    GameManager* game = level.game();
    ASSERT_NE(game, nullptr);
    game->isInDialogue = true;
    level.Step();
    EXPECT_EQ(Look(Group(level, "Container/ActionButtons")), "hidden, locked");
    EXPECT_TRUE(level.PanelObject("Container/DialogueNext")->activeSelf());
    // Taken after the dialogue frame, so that warnings from building the scene or from that frame
    // are not blamed on the tap.
    const int warningsBefore = log.Count(LogLevel::Warning);
    // No interactive switch in this level: the tap is taken and does nothing else.
    EXPECT_EQ(PressAndRelease(level, "Container/DialogueNext")[0], "");
    EXPECT_EQ(log.Count(LogLevel::Warning), warningsBefore);
    // Dialogue takes away the action buttons but not the movement: the state is still one in which
    // the router accepts it.
    EXPECT_EQ(PressAndRelease(level, "Container/Movement/Left")[0], "move left");

    game->isInDialogue = false;
    level.Step();
    EXPECT_FALSE(level.PanelObject("Container/DialogueNext")->activeSelf());
    EXPECT_EQ(Look(Group(level, "Container/ActionButtons")), "shown");
}

TEST(ControlPanel, SignsCanTurnSingleButtonsOffAndOn) {
    RouterTestScene level;
    ControllerInput& router = level.router();
    struct Case {
        // A pointer to the member function lets one loop drive the four switches. The names do not
        // match throughout: TurnRange controls the button called Throw.
        void (ControllerInput::*turn)(bool);
        const char* button;
    };
    const Case cases[] = {{&ControllerInput::TurnJump, "Container/ActionButtons/Jump"},
                          {&ControllerInput::TurnMelee, "Container/ActionButtons/Melee"},
                          {&ControllerInput::TurnRange, "Container/ActionButtons/Throw"},
                          {&ControllerInput::TurnDash, "Container/ActionButtons/Dash"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        (router.*c.turn)(false);
        // Checked before a frame has run, since the switch has to act within the call itself.
        EXPECT_FALSE(level.PanelObject(c.button)->activeSelf());
        level.Step();
        EXPECT_FALSE(level.PanelObject(c.button)->activeSelf()) << "the router's frame leaves it alone";
        (router.*c.turn)(true);
        EXPECT_TRUE(level.PanelObject(c.button)->activeSelf());
    }
}

TEST(ControlPanel, ShowsOnlyWhileTouchIsTheLastDeviceUsed) {
    // Before any device is used the panel shows: on a phone it is the only way to play.
    const std::pair<InputDeviceKind, bool> rule[] = {{InputDeviceKind::None, true},
                                                     {InputDeviceKind::Touch, true},
                                                     {InputDeviceKind::Keyboard, false},
                                                     {InputDeviceKind::Mouse, false},
                                                     {InputDeviceKind::Gamepad, false}};
    // The bare rule is tested first without a scene; the steps further down then check that a live
    // panel follows it.
    for (const auto& [kind, shown] : rule)
        EXPECT_EQ(ControlPanelVisibility::ShowsFor(kind), shown) << ToString(kind);

    RouterTestScene level;
    enum class Use { Control, Touch, Mouse };
    struct Step {
        const char* what;
        Use use;
        const char* control;  // pressed and released
        const char* panel;
        const char* tapOnRight;  // Observe() while the Right button is held
    };
    // The order of the steps matters. The gamepad button, the stick and the mouse click each
    // follow a touch, so they have to hide a panel that is showing, while the key comes after the
    // stick and has to keep it hidden. Each touch after a hidden step has to bring the panel back.
    const Step steps[] = {
        {"a touch", Use::Touch, nullptr, "shown", "move right"},
        {"a gamepad button", Use::Control, "<Gamepad>/buttonEast", "hidden, locked", ""},
        {"a touch again", Use::Touch, nullptr, "shown", "move right"},
        {"a stick", Use::Control, "<Gamepad>/leftStick/up", "hidden, locked", ""},
        {"a key", Use::Control, "<Keyboard>/f12", "hidden, locked", ""},
        {"a touch after the key", Use::Touch, nullptr, "shown", "move right"},
        {"a mouse click", Use::Mouse, nullptr, "hidden, locked", ""},
    };
    ControlPanelVisibility* visibility =
        level.scene().Find("ControlPanel")->GetComponent<ControlPanelVisibility>();
    ASSERT_NE(visibility, nullptr);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        level.Settle();
        if (s.use == Use::Control) {
            level.Press(s.control);
            level.Step();
            level.Release(s.control);
        } else if (s.use == Use::Touch) {
            level.Touch();
        } else {
            // The argument tells a touch (true) from a mouse (false). The device is noted
            // separately because PressAndRelease() talks only to the UISystem.
            Input::Devices().NotePointerUsed(false);
        }
        level.Step();
        EXPECT_EQ(Look(Group(level, "")), s.panel);
        // The component, the trace and the tap below have to agree with the group's look; a panel
        // text other than "shown" counts as not shown.
        EXPECT_EQ(visibility->isShown(), std::string(s.panel) == "shown");
        EXPECT_EQ(Trace::BuildFrame()["touchControls"], std::string(s.panel) == "shown");
        EXPECT_EQ(PressAndRelease(level, "Container/Movement/Right")[0], s.tapOnRight);
    }
}

TEST(ControlPanel, ATouchOnTheHiddenPanelPressesTheButtonUnderIt) {
    RouterTestScene level;
    level.Press("<Keyboard>/f12");
    level.Step();
    level.Release("<Keyboard>/f12");
    level.Step();
    ASSERT_EQ(Look(Group(level, "")), "hidden, locked");
    // As the game's input step does: the device first, then the press, in one go.
    UISystem& ui = level.scene().Service<UISystem>();
    const Vec2 at = level.Centre("Container/Movement/Right");
    // No frame runs between this call and PointerDown(), so the panel has to open inside the call.
    // If it waited for the next frame, the group would still let raycasts through and the first
    // touch would miss the button.
    Input::Devices().NotePointerUsed(true);
    EXPECT_EQ(Look(Group(level, "")), "shown") << "before the UI hears the press";
    ui.PointerDown(at);
    level.Step();
    EXPECT_EQ(level.Observe(), "move right");
    ui.PointerUp(at);
    level.Step();
    // Switched off and on again (the continue offer) while a key was the last device: it
    // comes back hidden, not for a frame of panel.
    level.Press("<Keyboard>/f12");
    level.Step();
    level.Release("<Keyboard>/f12");
    GameObject* panel = level.scene().Find("ControlPanel");
    // A frame passes while the panel is off, and the look is read straight after it is switched
    // on, without a step, so a single visible frame would fail the test.
    panel->SetActive(false);
    level.Step();
    panel->SetActive(true);
    EXPECT_EQ(Look(Group(level, "")), "hidden, locked");
    EXPECT_EQ(Trace::BuildFrame()["touchControls"], false);
}

}  // namespace
}  // namespace ms
