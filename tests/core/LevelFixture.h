#pragma once
// A level scene built in code for the game-flow tests: a camera, a player stand-in, the
// level controller, the menu controller with every panel, the sound manager, and a probe
// listener, on a real engine with a settings file in a temporary folder. Fakes record
// what the controller asked of the parts that are not its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IControllerInput.h"
#include "core/IListener.h"
#include "core/IPlayer.h"
#include "core/IRewardAdService.h"
#include "platform/scene/Component.h"
#include "support/TestEngine.h"

namespace ms {

class GameManager;
class MenuManager;
class SoundManager;

namespace test {

// Every call of the controller into the player, in order: "Kill", "RespawnAt(x,y)", "GameFinish".
class PlayerProbe : public Component, public IPlayer {
    MS_COMPONENT(PlayerProbe, Component)
  public:
    std::vector<std::string> calls;
    void Kill() override { calls.push_back("Kill"); }
    void RespawnAt(Vec2 p) override {
        calls.push_back("RespawnAt(" + std::to_string(static_cast<int>(p.x)) + "," +
                        std::to_string(static_cast<int>(p.y)) + ")");
    }
    void GameFinish() override { calls.push_back("GameFinish"); }
};

// Records the events it receives as "name:IPlay".
class ListenerProbe : public Component, public IListener {
    MS_COMPONENT(ListenerProbe, Component)
  public:
    static inline std::vector<std::string>* journal = nullptr;
    void IPlay() override { Note("IPlay"); }
    void ISuccess() override { Note("ISuccess"); }
    void IPause() override { Note("IPause"); }
    void IUnPause() override { Note("IUnPause"); }
    void IGameOver() override { Note("IGameOver"); }
    void IOnRespawn() override { Note("IOnRespawn"); }
    void IOnStopMovingOn() override { Note("IOnStopMovingOn"); }
    void IOnStopMovingOff() override { Note("IOnStopMovingOff"); }

  private:
    void Note(const char* event) {
        if (journal) journal->push_back(name() + ":" + event);
    }
};

class AdServiceProbe : public Component, public IRewardAdService {
    MS_COMPONENT(AdServiceProbe, Component)
};

class InputRouterProbe : public Component, public IControllerInput {
    MS_COMPONENT(InputRouterProbe, Component)
  public:
    std::vector<int> stops;
    void StopMove(int direction) override { stops.push_back(direction); }
};

struct LevelOptions {
    bool withPlayer = true;
    bool withMenu = true;
    bool withSound = true;
};

class LevelFixture {
  public:
    explicit LevelFixture(LevelOptions options = {});
    ~LevelFixture();

    TestEngine& engine() { return engine_; }
    Scene& scene() { return engine_.scene(); }
    GameManager& game();
    MenuManager& menu();
    SoundManager& sound();
    PlayerProbe* player() { return player_.Get(); }

    // Runs frames for `seconds` of game time at 1/60 s.
    void Run(float seconds);
    // Past the 2 s opening: play has started.
    void RunOpening() { Run(2.1f); }
    // The panels of the menu controller that are showing, by name, in a fixed order.
    std::vector<std::string> ShowingPanels();
    // The broadcasts the probe listener heard since the last call.
    std::vector<std::string> TakeEvents();

  private:
    TestEngine engine_;
    std::vector<std::string> events_;
    Handle<GameManager> game_;
    Handle<MenuManager> menu_;
    Handle<SoundManager> sound_;
    Handle<PlayerProbe> player_;
};

}  // namespace test
}  // namespace ms
