/*
 * Builds the enemies, sensors and damage receivers that the enemy tests place in a level, and
 * looks objects up by name afterwards. AddEnemy puts its ProbeEnemy on last, so the box, motor,
 * animator and shaker from AddEnemyBody are already on the object by then. Everything is created
 * in the level's own scene, which Count and Find later search.
 */
#include "enemies/EnemyScene.h"

#include "core/SpawnSystemHelper.h"
#include "enemies/CheckTargetHelper.h"
#include "level/ShakingHelper.h"
#include "mechanics/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"

namespace ms::test {

MS_REGISTER_COMPONENT(ProbeEnemy)
MS_REGISTER_COMPONENT(DamageProbe)

void ProbeEnemy::KnockBack(Vec2 force) {
    // Each part is cut toward zero to keep the text easy to compare: a force of {3.9, -2.5} is
    // recorded as "KnockBack(3,-2)".
    calls.push_back("KnockBack(" + std::to_string(static_cast<int>(force.x)) + "," +
                    std::to_string(static_cast<int>(force.y)) + ")");
}

PrefabRef Template(const char* path) {
    return PrefabRef{Resources::LoadPrefab(path), {}};
}

EnemyScene::EnemyScene(Options options) : LevelObjectsScene(options) {
    // The effects the enemy templates show; a level's pool preloads them the same way.
    for (const char* effect : {"prefabs/core/ExplosionEffect.json", "prefabs/core/HitEffect.json"})
        SpawnSystemHelper::PreloadObject(PrefabRef{Resources::LoadPrefab(effect), {}}, 4);
}

ProbeEnemy* EnemyScene::AddEnemy(Vec2 feet, const std::string& name) {
    return AddEnemyBody(feet, name)->AddComponent<ProbeEnemy>();
}

GameObject* EnemyScene::AddEnemyBody(Vec2 feet, const std::string& name) {
    GameObject* o = scene().CreateGameObject(name);
    o->SetLayer(Layers::NameToLayer("Enemies"));
    o->SetTag("Enemy");
    o->transform().SetPosition(feet);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {0.8f, 1};
    // Raises the box by half its height so its bottom edge sits at the feet: with feet at y = 0 it
    // spans 0 to 1.
    box->offset = {0, 0.5f};
    o->AddComponent<Controller2D>()->collisionMask = Layers::GetMask({"Ground", "Platform"});
    o->AddComponent<Animator>();
    o->AddComponent<ShakingHelper>();
    return o;
}

GameObject* EnemyScene::GiveEyes(Component& e) {
    // A child of the enemy, so the view point moves along with it.
    GameObject* eye = scene().CreateGameObject("Eye", &e.transform());
    eye->transform().SetLocalPosition({0, 0.6f});
    auto* sensor = e.gameObject().AddComponent<CheckTargetHelper>();
    sensor->checkPoint = eye;
    sensor->targetLayer = Layers::GetMask({"Player"});
    sensor->blockTheViewLayer = Layers::GetMask({"Ground"});
    return eye;
}

GameObject* EnemyScene::AddTarget(Vec2 at, const std::string& layer, const std::string& name) {
    GameObject* o = scene().CreateGameObject(name);
    o->SetLayer(Layers::NameToLayer(layer));
    o->transform().SetPosition(at);
    // Without an offset `at` is the centre: a target at {4, 1} covers x 3.75 to 4.25.
    o->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    o->AddComponent<DamageProbe>();
    return o;
}

int EnemyScene::Count(const std::string& name) {
    int n = 0;
    for (GameObject* o : scene().objects())
        if (o->name() == name && o->activeInHierarchy() && !o->IsBeingDestroyed()) ++n;
    return n;
}

// With duplicate names the first in scene order wins; null when none qualifies.
GameObject* EnemyScene::Find(const std::string& name) {
    for (GameObject* o : scene().objects())
        if (o->name() == name && o->activeInHierarchy() && !o->IsBeingDestroyed()) return o;
    return nullptr;
}

}  // namespace ms::test
