#pragma once
// A small level for the level-object tests, on a real engine: the game's layers, a sound
// manager, the effect pool, the level controller and a long flat floor (top at y = 0 from
// x = -40 to 40), with the shipped hero standing at the origin and a probe on the hero's
// object that records what the level objects ask of the player (ILevelPlayer).
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/ILevelPlayer.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "support/TestEngine.h"

namespace ms {

class GameManager;
class Player;

namespace test {

// Records every ILevelPlayer call as text: "GiveHealth(1)", "SetTripleDarts",
// "SpeedBoost(1.5,10,1)", "InitGodmode", "Teleport(Name,1.2)", "SkillHidingEnd". The hiding
// end reactivates the player's object as the player does.
class LevelPlayerProbe : public Component, public ILevelPlayer {
    MS_COMPONENT(LevelPlayerProbe, Component)
  public:
    std::vector<std::string> calls;
    void GiveHealth(int hearthToGive, GameObject* instigator) override;
    void SetTripleDarts() override { calls.push_back("SetTripleDarts"); }
    void SpeedBoost(float Xspeed, float time, bool allowEffect) override;
    void InitGodmode() override { calls.push_back("InitGodmode"); }
    void Teleport(GameObject& newPos, float timer) override;
    void SkillHidingEnd() override;
};

class LevelObjectsScene {
  public:
    struct Options {
        bool withPlayer = true;
        bool startPlay = true;  // the controller's StartGame (IPlay) before the first step returns
    };
    LevelObjectsScene() : LevelObjectsScene(Options{}) {}
    explicit LevelObjectsScene(Options options);

    TestEngine& engine() { return engine_; }
    Scene& scene() { return engine_.scene(); }
    GameManager& game();
    Player* player();
    LevelPlayerProbe* probe();

    void Step(int frames = 1) { engine_.Step(frames); }
    void Run(float seconds);
    // Puts the hero with its feet at `feet` and stops it.
    void PlacePlayer(Vec2 feet);
    // Steps until `done` holds or `seconds` have passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds);

    // A shipped level prefab ("Coin" is data/prefabs/level/Coin.json) at `at`, with field
    // overrides as in level data ({"field": value} or {"Type": {"field": value}}).
    GameObject* Spawn(const std::string& prefab, Vec2 at, const nlohmann::json& overrides = {});
    // A static box of solid ground on the layer "Ground".
    GameObject* Ground(Vec2 center, Vec2 size);
    // Sound voices of the mixer playing now (a sound effect started adds one).
    static int PlayingVoices();

  private:
    TestEngine engine_;
    Handle<GameManager> game_;
    Handle<Player> player_;
    Handle<LevelPlayerProbe> probe_;
};

}  // namespace test
}  // namespace ms
