#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "input/ControllerInput.h"
#include "platform/animation/Animator.h"
#include "platform/app/LaunchOptions.h"
#include "platform/data/Prefab.h"
#include "platform/resources/Paths.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "player/Player.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

// A hero picked in the menu replaces the one placed in the level scene for everyone on
// the level's first frame: the input router steers the picked hero, and it is the only
// hero left.
TEST(PickedHero, TheRouterSteersThePickedHero) {
    test::TestEngine engine;
    Layers::Load(Paths::DataDir() / "project.json");
    engine.engine().scenes().LoadRegistry(Paths::DataDir() / "scenes" / "scenes.json");
    const LaunchOptions saved = LaunchOptions::Current();
    LaunchOptions o = saved;
    o.level = 1;
    LaunchOptions::SetCurrent(o);
    GlobalValue::SetInt(GlobalValue::ChoosenCharacterID, 2);
    GlobalValue::SetInt(GlobalValue::ChoosenCharacterInstanceID,
                        Resources::LoadPrefab("prefabs/player/Hero2.json")->identity());
    engine.UseScriptedServices();
    ASSERT_TRUE(engine.engine().scenes().OpenNow(0));
    engine.Step(test::TestEngine::kFramesToLevel);
    engine.Step(static_cast<int>(2.2f * 60));  // the start routine hands over at 2 s
    ASSERT_TRUE(GameManager::Instance);
    ASSERT_EQ(GameManager::Instance->State, GameManager::GameState::Playing);
    auto* hero = dynamic_cast<Player*>(GameManager::Instance->Player.Get());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(engine.scene().FindObjectsOfType<Player>().size(), 1u);
    const Animator* anim = hero->gameObject().GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->controller, "animations/hero2.controller.json");
    const float x = hero->transform().position().x;
    ASSERT_TRUE(ControllerInput::Instance);
    ControllerInput::Instance->MoveRight();
    engine.Step(30);
    EXPECT_GT(hero->transform().position().x, x + 0.5f) << "the router moves the picked hero";
    LaunchOptions::SetCurrent(saved);
    GlobalValue::levelPlaying = -1;
}

}  // namespace
}  // namespace ms
