/*
 * Builds the world the hero tests share: layer names, sound, effect pool and, on request, the
 * motor test level with its markers. A test asks Marker for a spot and hands it to AddPlayer or
 * AddCharacter, which place the feet there and run a frame before returning. Load failures are
 * reported as test failures and leave null pointers, which the helpers check where they can go on.
 */
#include "player/HeroTestScene.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/SpawnSystemHelper.h"
#include "mechanics/Controller2D.h"
#include "platform/data/Prefab.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/resources/Paths.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/tiled/TiledLevel.h"
#include "player/Player.h"

namespace ms::test {

HeroTestScene::HeroTestScene(bool withLevel) {
    // The game's layer and tag names, as the executable loads them at start.
    EXPECT_TRUE(Layers::Load(Paths::DataDir() / "project.json"));
    // The level scene's services the hero plays its sounds and effects through.
    scene().CreateGameObject("SoundManager")->AddComponent<SoundManager>();
    auto* pool = scene().CreateGameObject("Pool")->AddComponent<SpawnSystemHelper>();
    for (const char* effect :
         {"prefabs/core/JumpEffect.json", "prefabs/core/LandingEffect.json", "prefabs/core/HitSplash.json",
          "prefabs/core/ShieldSpark.json", "prefabs/core/RespawnEffect.json"}) {
        // The two lists are matched by index, so each prefab needs its count pushed along with it:
        // two copies per effect.
        pool->objectsToPreload.push_back(PrefabRef{Resources::LoadPrefab(effect), {}});
        pool->objectsToPreloadTimes.push_back(2);
    }
    // Without the level level_ stays null, and asking for a marker then fails the test.
    if (!withLevel) return;
    auto level =
        TiledLevel::Load(std::filesystem::path(MOONSTEP_TEST_DATA) / "levels/motor_test.tmj", "MotorTest");
    EXPECT_TRUE(level) << "the motor test level did not load";
    if (level) level_ = Instantiate(scene(), *level, {0, 0});
}

LayerMask HeroTestScene::GroundMask() {
    return Layers::GetMask({"Ground", "Platform"});
}

Vec2 HeroTestScene::Marker(const std::string& name) {
    Transform* m = level_ ? level_->transform().Find("Objects/" + name) : nullptr;
    // An EXPECT, since a fatal assertion cannot be used in a function that returns a value; a
    // missing marker yields the origin.
    EXPECT_NE(m, nullptr) << "no marker " << name;
    return m ? m->position() : Vec2{};
}

Controller2D* HeroTestScene::AddCharacter(Vec2 feet) {
    GameObject* o = scene().CreateGameObject("Character");
    o->transform().SetPosition(feet);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {0.6f, 1.3f};
    // Half the height of 1.3, which puts the bottom of the box at the object's position, the feet.
    box->offset = {0, 0.65f};
    auto* motor = o->AddComponent<Controller2D>();
    motor->collisionMask = GroundMask();
    Step();
    return motor;
}

Player* HeroTestScene::AddPlayer(Vec2 feet, const std::function<void(Player&)>& configure) {
    auto prefab = Resources::LoadPrefab("prefabs/player/Player.json");
    EXPECT_TRUE(prefab) << "the hero prefab did not load";
    if (!prefab) return nullptr;
    GameObject* o = Instantiate(scene(), *prefab, feet);
    EXPECT_NE(o, nullptr);
    if (!o) return nullptr;
    Player* p = o->GetComponent<Player>();
    // Runs ahead of the first frame, so that frame already works with the test's settings.
    if (configure) configure(*p);
    Step();
    // Play starts after that frame, so the hero has been through one update by then.
    p->IPlay();
    return p;
}

int ActiveCopies(const PrefabRef& effect) {
    int n = 0;
    for (const auto& h : SpawnSystemHelper::instance->instantiatedObjects[effect.identity()])
        if (h && h->activeSelf()) ++n;
    return n;
}

}  // namespace ms::test
