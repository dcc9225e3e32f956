#include "player/PlayerDash.h"

#include <string>
#include <string_view>

#include "core/GameManager.h"
#include "core/GameplayNames.h"
#include "core/ICanTakeDamage.h"
#include "mechanics/Controller2D.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

namespace {

constexpr float kDashWallResume = 0.1f;  // seconds until wall checks resume after a dash off a wall
constexpr float kDashWallRay = 10;       // reach of the ray that puts a dash flush against a wall
constexpr float kDashLineHeight = 0.5f;  // the damage line runs this far above the feet

}  // namespace

void PlayerDash::Start() {
    Player& h = hero_;
    if (h.isDogging_ || h.isUsingShield) return;
    if (h.wallSliding && (h.input.x == 0 || h.input.x == static_cast<float>(h.wallDirX))) return;
    if (h.input.y == -1) return;
    h.doggeDirection = h.input.x != 0 ? h.input : Vec2{h.isFacingRight ? 1.f : -1.f, 0};
    if (h.doggePowerBar < Player::kDoggeMinPower) return;

    Controller2D* motor = h.controller.Get();
    if (motor && ((h.doggeDirection.x > 0 && motor->collisions.right) ||
                  (h.doggeDirection.x < 0 && motor->collisions.left))) {
        h.velocity.y = 0;
        h.SetGhostTrail(false);
        h.numberOfJumpLeft = h.numberOfJumpMax;
    }
    Player::PlaySound(h.soundDogge, 1);
    h.allowGrapNextWall = true;
    h.isDogging_ = true;
    h.walkedOff_ = false;
    if (h.wallSliding) h.wall_.Leave(kDashWallResume);
    const int hiding = Layers::NameToLayer(GameplayNames::kHidingZoneLayer);
    if (hiding >= 0 && h.gameObject().layer() == hiding) {
        GameManager* gm = GameManager::Instance.Get();
        Component* who = gm ? gm->Player.Get() : nullptr;
        GameObject& target = who ? who->gameObject() : h.gameObject();
        const int playerLayer = Layers::NameToLayer(GameplayNames::kPlayerLayer);
        if (playerLayer >= 0) target.SetLayer(playerLayer);
    }
    h.SetGhostTrail(h.useDoggeGhostFX);
    // Never cancelled: a dash that ended early and a new one started within the old
    // dash's time is cut short by the old stop.
    h.Invoke("StopDogge", h.timeDogge);
}

void PlayerDash::Stop() {
    hero_.velocity.y = 0;
    End();
}

void PlayerDash::End() {
    Player& h = hero_;
    h.isDogging_ = false;
    h.SetGhostTrail(false);
    h.numberOfJumpLeft = h.numberOfJumpMax;
}

bool PlayerDash::Step() {
    Player& h = hero_;
    Controller2D* motor = h.controller.Get();
    if (h.doggePowerBar <= 0) {
        h.velocity.y = 0;
        End();
        return true;
    }
    const auto& c = motor->collisions;
    if ((c.right && h.doggeDirection.x == 1) || (c.left && h.doggeDirection.x == -1)) {
        GameManager* gm = GameManager::Instance.Get();
        const LayerMask ground = gm ? gm->groundLayer : motor->collisionMask;
        // The probe runs at the height of the box's middle: from the feet it would start on the
        // ground's top face, and a ray starting on a collider hits it at once.
        BoxCollider2D* box = motor->boxcollider.Get();
        Vec2 from = h.transform().position();
        if (box) from.y = box->bounds().center().y;
        const RaycastHit2D hit = Physics2D::Raycast(h.scene(), from, h.doggeDirection, kDashWallRay, ground);
        if (hit && box) {
            const auto bounds = box->bounds();
            const float edge = h.doggeDirection.x > 0 ? bounds.max.x : bounds.min.x;
            h.transform().Translate({hit.point.x - edge, 0});
        }
        h.velocity = {0, 0};
        End();
        return true;
    }
    h.velocity.y = 0;
    h.velocity.x = h.speedDogge * h.doggeDirection.x;
    if (!h.unlimitedDogge) h.doggePowerBar -= h.doggeConsume * Time::deltaTime();
    return false;
}

void PlayerDash::Damage() {
    Player& h = hero_;
    const Vec2 p = h.transform().position();
    const Vec2 from{h.lastPosX, p.y + kDashLineHeight};
    const Vec2 to{p.x + kDashLineHeight, p.y + kDashLineHeight};
    Physics2D::LinecastAll(h.scene(), from, to, h.doggeTargetLayer, hits_);
    // Receivers may spawn or destroy objects; the hits are copies, so they stay readable.
    for (const RaycastHit2D& hit : hits_) {
        GameObject* target = hit.gameObject;
        if (!target) continue;
        auto* receiver = target->GetComponent<ICanTakeDamage>();
        if (!receiver) continue;
        receiver->TakeDamage(h.doggeDamage, {0, 0}, &h.gameObject(), hit.point);
        if (h.playEarthQuakeOnHitDogge) h.ShakeCamera(h._eqTime, h._eqSpeed, h._eqSize);
    }
}

void PlayerDash::UpdateLayer() {
    Player& h = hero_;
    std::string_view name;
    if (!h.isDogging_)
        name = GameplayNames::kPlayerLayer;
    else if (h.doggeType == Player::DoggeType::OverObject)
        name = GameplayNames::kIgnoreAllLayer;
    else
        return;
    const int layer = Layers::NameToLayer(name);
    if (layer < 0) {
        // Reported once per missing name: the layer table is data.
        const int bit = name == GameplayNames::kPlayerLayer ? 1 : 2;
        if (!(layerWarned_ & bit))
            Log::Error("Player '" + h.gameObject().name() + "': the layer '" + std::string(name) +
                       "' is not in data/project.json");
        layerWarned_ |= bit;
        return;
    }
    if (h.gameObject().layer() != layer) h.gameObject().SetLayer(layer);
}

}  // namespace ms
