// The hero's trigger area (pickups, checkpoints, kill zones, scripted zones) and the head
// check that bumps blocks and opens treasures overhead.
#include "core/GameManager.h"
#include "core/GameplayNames.h"
#include "core/IHeadHit.h"
#include "core/IPlayerContact.h"
#include "mechanics/Controller2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {

void Player::OnTriggerEnter2D(Collider2D& other) {
    if (isPlaying_) ContactEnter(other.gameObject());
}

void Player::OnTriggerStay2D(Collider2D& other) {
    if (isPlaying_) ContactStay(other.gameObject());
}

void Player::OnCollisionStay2D(const Collision2D& collision) {
    if (isPlaying_ && collision.gameObject) ContactStay(*collision.gameObject);
}

void Player::ContactEnter(GameObject& other) {
    other.ForEachComponent<IPlayerContact>([](IPlayerContact& c) { c.OnPlayerContactEnter(); });
    GameManager* game = GameManager::Instance.Get();
    if (game && other.CompareTag(GameplayNames::kCheckpointTag)) {
        // The respawn point is the ground under the checkpoint; over a pit, the checkpoint.
        const Vec2 from = other.transform().position();
        const RaycastHit2D ground =
            Physics2D::Raycast(scene(), from, Vec2::Down(), kCheckpointRay, game->groundLayer);
        game->currentCheckpoint = ground ? ground.point : from;
    }
    if (game && other.CompareTag(GameplayNames::kDeadZoneTag)) game->GameOver(false);
    // The frame of entering is a frame of staying as well (a pickup is taken at once).
    if (isPlaying_) ContactStay(other);
}

void Player::ContactStay(GameObject& other) {
    other.ForEachComponent<IPlayerContact>([](IPlayerContact& c) { c.OnPlayerContactStay(); });
}

void Player::CheckBlock() {
    Controller2D* motor = controller.Get();
    const BoxCollider2D* box = motor ? motor->boxcollider.Get() : nullptr;
    if (!box) box = GetComponent<BoxCollider2D>();
    if (!box) return;
    const int platformLayer = Layers::NameToLayer(GameplayNames::kPlatformLayer);
    if (platformLayer < 0) return;
    const LayerMask platform = LayerMask::Layer(platformLayer);
    const Bounds2D b = box->bounds();
    for (const Vec2 from : {Vec2{b.center().x, b.max.y}, Vec2{b.min.x, b.max.y}, Vec2{b.max.x, b.max.y}}) {
        const RaycastHit2D hit = Physics2D::Raycast(scene(), from, Vec2::Up(), kHeadRay, platform,
                                                    QueryOptions{.queriesHitTriggers = false});
        if (!hit || !hit.gameObject) continue;
        hit.gameObject->ForEachComponent<IHeadHit>([](IHeadHit& h) { h.OnHeadHit(); });
    }
}

}  // namespace ms
