#pragma once
// The common pickup: a coin, a dart pack, a heart or the triple dart. The player's trigger
// contact calls Collect while the pickup stays in it and the player is playing; the
// reward goes straight to the saved progress (coins), to the level controller (darts) or
// to the player (hearts, the triple dart), so a coin taken stays saved if the level is
// lost. A pickup is collected once however often Collect is called.
//
// A pickup placed in the level is collectable from its first frame (its collider becomes a
// trigger). One spawned with gravity (by a block or a loot drop) gets a physics body,
// is thrown with a random horizontal speed in [-forceSpawn.x, forceSpawn.x] and the
// upward speed forceSpawn.y, bounces on the ground with a solid collider, becomes
// collectable once it stops rising, and vanishes timeLiveAfterSpawned seconds later.
#include <random>

#include "core/IPlayerContact.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class Rigidbody2D;

class ItemType : public Component, public IPlayerContact {
    MS_COMPONENT(ItemType, Component)
  public:
    enum class Type : int32_t { coin = 0, dart = 1, hearth = 2, tripleDart = 3 };
    static constexpr float kSpawnSettle = 0.1f;  // seconds before a thrown pickup may land

    Type itemType = Type::coin;
    int amount = 1;
    float soundVol = 0.8f;
    AudioClipRef sound;
    bool gravity = false;
    float timeLiveAfterSpawned = 6;  // seconds
    Vec2 forceSpawn{-5, 5};
    PrefabRef effect;  // from the pool
    bool isCollected = false;
    bool allowCollect = false;

    // Called by item spawners right after making the pickup; a zero pushForce keeps the
    // pickup's own forceSpawn.
    void Init(bool useGravity, Vec2 pushForce);
    void Collect();
    void OnPlayerContactStay() override { Collect(); }

    void Start() override;
    static void Reflect(TypeBuilder<ItemType>& t);

  private:
    Routine StartCo();
    void GiveReward();

    Handle<Rigidbody2D> rig_;
    std::mt19937 random_;
};

}  // namespace ms

MS_ENUM_NAMES(ms::ItemType::Type, "coin", "dart", "hearth", "tripleDart")
