#pragma once
// The enemy tests' level: the level-object test level (floor at y = 0, hero, pool, level
// controller in play) with enemies, explosives and targets built in code.
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "level/LevelObjectsScene.h"

namespace ms::test {

// A prefab under data/ as a spawn template.
PrefabRef Template(const char* path);

// An enemy that records the hooks the families fill (knock-back, parachute).
class ProbeEnemy : public Enemy {
    MS_COMPONENT(ProbeEnemy, Enemy)
  public:
    std::vector<std::string> calls;
    void KnockBack(Vec2 force) override;
    void Parachute(bool open) override { calls.push_back(open ? "Parachute(open)" : "Parachute(closed)"); }
};

class EnemyScene : public LevelObjectsScene {
  public:
    EnemyScene() : EnemyScene(Options{}) {}
    explicit EnemyScene(Options options);

    // An enemy standing at `feet` on the layer "Enemies": a 0.8 x 1 box, a motor, an
    // animator and a shaker. Its first frame comes with the next step, so set fields first.
    ProbeEnemy* AddEnemy(Vec2 feet, const std::string& name = "Enemy");
    // The same body without an enemy component, for the enemy families.
    GameObject* AddEnemyBody(Vec2 feet, const std::string& name = "Enemy");
    // Eyes 0.6 above the feet of `e`: a sensor (a fan toward the layer "Player" that ground
    // blocks) on its object, looking from the returned child.
    GameObject* GiveEyes(Component& e);
    // A damage receiver of its own (counts hits) on `layer`, 0.5 units square.
    GameObject* AddTarget(Vec2 at, const std::string& layer, const std::string& name = "Target");

    // Active, not destroyed objects of that name.
    int Count(const std::string& name);
    GameObject* Find(const std::string& name);
};

// Counts the hits it takes and their damage.
class DamageProbe : public Component, public ICanTakeDamage {
    MS_COMPONENT(DamageProbe, Component)
  public:
    int hits = 0;
    long long total = 0;
    Handle<GameObject> lastInstigator;
    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override {
        ++hits;
        total += damage;
        lastInstigator = instigator;
    }
};

}  // namespace ms::test
