#pragma once
// A level scene for the input router's tests, on a headless engine: a floor, the shipped
// hero (data/prefabs/player/Player.json) standing on it with an ability probe as its first
// component, the level controller, and the shipped control panel with its router
// (data/prefabs/input/ControlPanel.json). Keys and gamepad buttons are pressed through
// the input devices and reach the router's action map at the start of the next frame, as
// the executable's input step does.
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/IPlayerAbilities.h"
#include "platform/input/ControlPath.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "support/TestEngine.h"

namespace ms {

class ControllerInput;
class Player;

namespace test {

// Writes down the fighting and skill requests that reach the player: "MeleeAttack",
// "RangeAttack(false)", "BeginSkillA", "BeginSkillB", "BeginSkillHide", "HidingOff".
// It is the first component of the hero, so the router finds it before the Player.
class AbilityProbe : public Component, public IPlayerAbilities {
    MS_COMPONENT(AbilityProbe, Component)
  public:
    std::vector<std::string> calls;
    bool skillResult = true;  // what the Begin* requests answer

    void MeleeAttack() override { calls.push_back("MeleeAttack"); }
    void RangeAttack(bool power) override {
        calls.push_back(power ? "RangeAttack(true)" : "RangeAttack(false)");
    }
    bool BeginSkillA() override { return Note("BeginSkillA"); }
    bool BeginSkillB() override { return Note("BeginSkillB"); }
    bool BeginSkillHide() override { return Note("BeginSkillHide"); }
    void HidingOff() override { calls.push_back("HidingOff"); }

    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

  private:
    bool Note(const char* call) {
        calls.push_back(call);
        return skillResult;
    }
};

struct RouterSceneOptions {
    bool withPlayer = true;
    bool withGame = true;
    bool withMenu = false;  // a MenuManager with a "Loading" panel
};

class RouterTestScene {
  public:
    explicit RouterTestScene(RouterSceneOptions options = {});
    // Releases every control the test left pressed, so the next test starts clean.
    ~RouterTestScene();

    TestEngine& engine() { return engine_; }
    Scene& scene() { return engine_.scene(); }
    void Step(int frames = 1) { engine_.Step(frames); }

    ControllerInput& router();
    Player* player();
    AbilityProbe* abilities();
    GameManager* game();
    void SetState(GameManager::GameState state);

    // Presses or releases a control ("<Keyboard>/d"); the action map hears it at the start
    // of the next Step.
    void Press(const std::string& control);
    void Release(const std::string& control);
    // A finger touches the screen (outside any button) and lifts: the pointer becomes the
    // last device used. Heard at the start of the next Step.
    void Touch();

    // What the requests that reached the hero did, as words in a fixed order: "move right",
    // "move left", "down", "rising fast" (a full jump), "rising" (a jump cut short or an air
    // jump), "shield", "dash", then the probe's calls since the last look. "" when nothing.
    std::string Observe();
    // Clears what Observe reports (the router lets go of any held direction) and lets the
    // hero land again.
    void Settle();

    // The centre of a panel element ("Container/Movement/Left") in canvas pixels.
    Vec2 Centre(const std::string& panelPath);
    GameObject* PanelObject(const std::string& panelPath);

  private:
    TestEngine engine_;
    std::vector<ControlPath> held_;
};

}  // namespace test
}  // namespace ms
