#pragma once
// One flame of the first boss's super attack. On its first frame it drops onto the ground
// under the player (a ray 10 units down from 1 above the player's feet) and bursts out timeOn
// seconds later for timeOff seconds; without ground under the player it never shows. While
// burning it hurts the hero once (not while the hero hides in a hiding zone).
//
// The three effect lists are three looks of the flame; effectChoose picks the one shown.
#include <cstdint>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflect.h"

namespace ms {

class BoxCollider2D;
class ParticleSystem;

class Boss_SuperAttackFlame : public Component {
    MS_COMPONENT(Boss_SuperAttackFlame, Component)
  public:
    enum class EffectType : int32_t { Effect1 = 0, Effect2 = 1, Effect3 = 2 };
    static constexpr float kGroundProbe = 10;

    LayerMask layerGround;
    float timeOn = 1;
    float timeOff = 1.5f;
    int damage = 20;
    Handle<ParticleSystem> beginParticSys;
    EffectType effectChoose = EffectType::Effect1;
    std::vector<Handle<ParticleSystem>> FX1;
    std::vector<Handle<ParticleSystem>> FX2;
    std::vector<Handle<ParticleSystem>> FX3;
    bool hitPlayer = false;
    Handle<BoxCollider2D> boxCollider;  // the one on this object when left empty
    AudioClipRef sound;

    void TurnOn();
    void TurnOff();
    bool isBurning() const { return burning_; }

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<Boss_SuperAttackFlame>& t);

  private:
    std::vector<Handle<ParticleSystem>>& Chosen();
    bool burning_ = false;
};

}  // namespace ms

MS_ENUM_NAMES(ms::Boss_SuperAttackFlame::EffectType, "Effect1", "Effect2", "Effect3")
