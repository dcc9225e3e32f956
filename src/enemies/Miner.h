#pragma once
// A mine or a bomb. It explodes when damaged (not by its own blast), on activation with
// blowUpOnStart, through Init(true, ...), or, with autoCheckPlayer, at the first check
// (every 0.1 s from activation) that finds something of targetLayer within checkRadius.
// The blast shows ExplosionFX from the pool, shakes the screen, and for everything within
// `radius` on targetLayer freezes what can be frozen (canFreezeEnemy) and hurts what can be
// hurt (damageFromCenter, the mine as instigator), once per object. Mines in the blast go
// off in turn; a mine explodes once, so a ring of mines never sets itself off forever.
//
// Blinking: the light is off for delayOn seconds, then on for delayOff seconds, and so on.
#include <vector>

#include "core/ICanTakeDamage.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

namespace ms {

class Collider2D;
class SpriteRenderer;

class Miner : public Component, public ICanTakeDamage {
    MS_COMPONENT(Miner, Component)
  public:
    static constexpr float kCheckRate = 0.1f;  // seconds between the proximity checks

    bool blowUpOnStart = false;
    Handle<SpriteRenderer> sprite;
    bool blinking = true;
    SpriteAsset imageOn;
    SpriteAsset imageOff;
    float delayOn = 0.8f;
    float delayOff = 0.2f;
    std::vector<PrefabRef> ExplosionFX;
    AudioClipRef soundDestroy;
    bool autoCheckPlayer = false;
    float checkRadius = 2;
    bool canMakeDamage = true;
    bool canFreezeEnemy = false;
    int damageFromCenter = 100;
    float radius = 5;
    LayerMask targetLayer;
    bool isImageOn = false;
    bool playEarthQuake = true;
    float _eqTime = 0.1f;
    float _eqSpeed = 60;
    float _eqSize = 1;

    void Init(bool blowUpImmediately, int damageMax, float damageRadius);
    void TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2 hitPoint) override;
    bool hasExploded() const { return exploded_; }

    void OnEnable() override;
    void Start() override;
    static void Reflect(TypeBuilder<Miner>& t);

  private:
    void Explode();
    void CheckPlayer();
    void SwitchLight();

    bool exploded_ = false;
    std::vector<Collider2D*> found_;
};

}  // namespace ms
