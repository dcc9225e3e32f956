/*
 * Runs one flame as a timed chain: Start hides the effects, places the object and schedules
 * TurnOn, which schedules TurnOff. The collider is enabled by TurnOn and disabled by TurnOff, or
 * earlier by OnTriggerEnter2D once the hero is hurt. hitPlayer is the latch that limits the flame
 * to one hit.
 */
#include "bosses/Boss_SuperAttackFlame.h"

#include "audio/SoundManager.h"
#include "core/IPlayer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(Boss_SuperAttackFlame)

namespace {

// Switching on activates each object before playing it; switching off stops the system but leaves
// its object active. Handles that resolve to null are skipped.
void Show(std::vector<Handle<ParticleSystem>>& list, bool on) {
    for (Handle<ParticleSystem>& h : list)
        if (ParticleSystem* p = h.Get()) {
            if (on) {
                p->gameObject().SetActive(true);
                p->Play();
            } else {
                p->Stop();
            }
        }
}

}  // namespace

void Boss_SuperAttackFlame::Reflect(TypeBuilder<Boss_SuperAttackFlame>& t) {
    t.Field("layerGround", &Boss_SuperAttackFlame::layerGround)
        .Field("timeOn", &Boss_SuperAttackFlame::timeOn)
        .Field("timeOff", &Boss_SuperAttackFlame::timeOff)
        .Field("damage", &Boss_SuperAttackFlame::damage)
        .Field("beginParticSys", &Boss_SuperAttackFlame::beginParticSys)
        .Field("effectChoose", &Boss_SuperAttackFlame::effectChoose)
        .Field("FX1", &Boss_SuperAttackFlame::FX1)
        .Field("FX2", &Boss_SuperAttackFlame::FX2)
        .Field("FX3", &Boss_SuperAttackFlame::FX3)
        .Field("hitPlayer", &Boss_SuperAttackFlame::hitPlayer)
        .Field("boxCollider", &Boss_SuperAttackFlame::boxCollider)
        .Field("sound", &Boss_SuperAttackFlame::sound);
    t.Method("TurnOn", &Boss_SuperAttackFlame::TurnOn).Method("TurnOff", &Boss_SuperAttackFlame::TurnOff);
}

// Returns the list itself, not a copy. Effect1 and a number outside the enum both end at FX1.
std::vector<Handle<ParticleSystem>>& Boss_SuperAttackFlame::Chosen() {
    switch (effectChoose) {
        case EffectType::Effect2:
            return FX2;
        case EffectType::Effect3:
            return FX3;
        case EffectType::Effect1:
            break;
    }
    return FX1;
}

void Boss_SuperAttackFlame::Start() {
    // All three looks are hidden, not just the chosen one, so TurnOn reveals a single list.
    for (auto* list : {&FX1, &FX2, &FX3})
        for (Handle<ParticleSystem>& h : *list)
            if (ParticleSystem* p = h.Get()) p->gameObject().SetActive(false);
    if (!boxCollider) boxCollider = GetComponent<BoxCollider2D>();
    if (BoxCollider2D* box = boxCollider.Get()) box->SetEnabled(false);
    Component* player = PlayerComponent(FindScenePlayer(scene()));
    if (!player) return;
    // Starting 1 unit up keeps the ray's origin above the ground the player stands on. For a
    // player at y = 2 the ray runs from 3 down to -7.
    const Vec2 from = player->transform().position() + Vec2{0, 1};
    if (RaycastHit2D hit = Physics2D::Raycast(scene(), from, Vec2::Down(), kGroundProbe, layerGround)) {
        transform().SetPosition(hit.point);
        // Scheduled only on a ground hit, so without one the collider and effects stay off. With
        // the default times the flame burns from 1 s to 2.5 s after Start.
        Invoke("TurnOn", timeOn);
    }
}

void Boss_SuperAttackFlame::TurnOn() {
    burning_ = true;
    if (BoxCollider2D* box = boxCollider.Get()) box->SetEnabled(true);
    Show(Chosen(), true);
    if (!sound.empty()) SoundManager::PlaySfx(sound);
    Invoke("TurnOff", timeOff);
}

void Boss_SuperAttackFlame::TurnOff() {
    burning_ = false;
    Show(Chosen(), false);
    // TurnOn leaves beginParticSys alone, so it is stopped and hidden only here, together with the
    // flame.
    if (ParticleSystem* p = beginParticSys.Get()) {
        p->Stop();
        p->gameObject().SetActive(false);
    }
    if (BoxCollider2D* box = boxCollider.Get()) box->SetEnabled(false);
}

void Boss_SuperAttackFlame::OnTriggerEnter2D(Collider2D& other) {
    if (hitPlayer) return;
    auto* p = other.gameObject().GetComponent<Player>();
    // Returning before the latch is set means a hidden hero does not use up the flame's one hit; a
    // later entry can still hurt.
    if (!p || other.gameObject().layer() == Layers::NameToLayer("HidingZone")) return;
    // Latched before the damage call, so an entry raised during that call is already turned away.
    hitPlayer = true;
    p->TakeDamage(damage, Vec2{}, &gameObject(), Vec2{});
    // Only the collider goes off early; the effects play on until TurnOff.
    if (BoxCollider2D* box = boxCollider.Get()) box->SetEnabled(false);
}

}  // namespace ms
