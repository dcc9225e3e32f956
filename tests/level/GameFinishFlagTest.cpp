/*
 * Checks that crossing the finish flag completes the level a single time, and that the flag stays
 * idle if the level was finished by other means. A listener component in the scene counts the
 * success events, while the real player runs through a spawned flag at x 2.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/IListener.h"
#include "level/GameFinishFlag.h"
#include "level/LevelObjectsScene.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {
namespace {

// Placed on a scene object to receive the game's events; only ISuccess changes the count.
class SuccessCounter : public Component, public IListener {
    MS_COMPONENT(SuccessCounter, Component)
  public:
    int successes = 0;
    void IPlay() override {}
    void ISuccess() override { ++successes; }
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}
};
MS_REGISTER_COMPONENT(SuccessCounter)

// The player running through the flag, back and through again: the level finishes once.
TEST(GameFinishFlag, FinishesTheLevelOnce) {
    test::LevelObjectsScene level;
    auto* counter = level.scene().CreateGameObject("Counter")->AddComponent<SuccessCounter>();
    GameObject* flag = level.Spawn("GameFinishFlag", {2, 0});
    level.player()->MoveRight();
    ASSERT_TRUE(level.RunUntil([&] { return level.game().State == GameManager::GameState::Finish; }, 2));
    level.Step();
    EXPECT_EQ(flag->GetComponent<GameFinishFlag>(), nullptr) << "the flag's component removes itself";
    EXPECT_TRUE(flag->activeSelf()) << "the flag itself stays";
    level.Run(0.5f);
    // Starts a second pass from the left of the flag; the count must still be 1 afterwards.
    level.PlacePlayer({0, 0});
    level.player()->MoveRight();
    level.Run(1.5f);
    EXPECT_EQ(counter->successes, 1);
}

// A flag touched once the level is already finished (a boss died) does nothing.
TEST(GameFinishFlag, DoesNothingOnceTheLevelIsFinished) {
    test::LevelObjectsScene level;
    auto* counter = level.scene().CreateGameObject("Counter")->AddComponent<SuccessCounter>();
    GameObject* flag = level.Spawn("GameFinishFlag", {2, 0});
    // Finishes the level while the hero is still short of the flag, so this call accounts for the
    // one success.
    level.game().GameFinish(0);
    ASSERT_EQ(counter->successes, 1);
    level.player()->MoveRight();
    level.Run(1.5f);
    // Proves the hero really passed the flag; without it an unchanged count could just mean he
    // stopped early.
    EXPECT_GT(level.player()->transform().position().x, 2);
    EXPECT_EQ(counter->successes, 1);
    EXPECT_NE(flag->GetComponent<GameFinishFlag>(), nullptr);
}

}  // namespace
}  // namespace ms
