#pragma once
// A level scene for the menu tests: a camera, a player stand-in, the sound manager, the
// level controller and the shipped in-game menus (data/prefabs/ui/LevelUI.json) under a
// canvas, on a real engine with a settings file in a temporary folder. Taps go through
// the UI's pointer routing at the centre of the element they name, so they also check
// that nothing covers it.
#include <functional>
#include <string>
#include <vector>

#include "core/ILevelPlayer.h"
#include "core/IPlayer.h"
#include "core/IRewardAdService.h"
#include "platform/scene/Component.h"
#include "support/TestEngine.h"

namespace ms {

class GameManager;
class MenuManager;

namespace test {

class PlayerProbe;

// A player stand-in with the health and god mode the HUD reads.
class HeroProbe : public Component, public IPlayer, public ILevelPlayer {
    MS_COMPONENT(HeroProbe, Component)
  public:
    int health = 3;
    int maxHealth = 3;
    bool GodMode = false;
    int godStarts = 0;
    void InitGodmode() override {
        GodMode = true;
        ++godStarts;
    }
    bool IsGodMode() const override { return GodMode; }
    int Health() const override { return health; }
    int MaxHealth() const override { return maxHealth; }
    void GiveHealth(int, GameObject*) override {}
    void SetTripleDarts() override {}
    void SpeedBoost(float, float, bool) override {}
    void Teleport(GameObject&, float) override {}
    void SkillHidingEnd() override {}
    void Kill() override {}
    void RespawnAt(Vec2) override {}
    void GameFinish() override {}
    static void Reflect(TypeBuilder<HeroProbe>& t);
};

// A rewarded-video service that answers every request at once (`answers`) with
// `rewards`, or keeps the viewer waiting.
class RewardedAdProbe : public Component, public IRewardAdService {
    MS_COMPONENT(RewardedAdProbe, Component)
  public:
    bool answers = true;
    bool rewards = true;
    int plays = 0;
    void Play(std::function<void(bool rewarded)> onResult) override {
        ++plays;
        if (answers) onResult(rewards);
    }
};

enum class AdService { None, Rewarding, NeverAnswers };

class MenuTestLevel {
  public:
    // `playerType`: the registered component standing in for the player.
    explicit MenuTestLevel(AdService ad = AdService::None, const char* playerType = "PlayerProbe");
    ~MenuTestLevel();

    TestEngine& engine() { return engine_; }
    Scene& scene() { return engine_.scene(); }
    GameManager& game();
    MenuManager& menu();
    PlayerProbe* player();

    void Step(int frames = 1) { engine_.Step(frames); }
    void Run(float seconds);
    // Past the 2 s opening: play has started.
    void RunOpening() { Run(2.1f); }
    // An object of the menus by its path under the menu controller ("SaveMe/Panel").
    GameObject* Menu(const std::string& path);
    // A tap (press and release) at the centre of that element; fails the test when the
    // element is hidden or another element takes the tap.
    void Tap(const std::string& path);
    // The panels showing as the trace names them.
    std::vector<std::string> Panels();
    // Runs frames until `done` holds, at most `limit`; the number of frames run.
    int StepUntil(const std::function<bool()>& done, int limit);

  private:
    TestEngine engine_;
};

}  // namespace test
}  // namespace ms
