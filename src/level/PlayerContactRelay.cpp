#include "level/PlayerContactRelay.h"

#include "core/GameManager.h"
#include "core/GameplayNames.h"
#include "level/Block.h"
#include "level/BrokenTreasure.h"
#include "level/ItemType.h"
#include "level/LevelPlayer.h"
#include "level/ScrollItem.h"
#include "level/TriggerEvent.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Reflect.h"
#include "player/Controller2D.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(PlayerContactRelay)

void PlayerContactRelay::Reflect(TypeBuilder<PlayerContactRelay>& t) {
    t.Field("target", &PlayerContactRelay::target).Field("bumpBlocks", &PlayerContactRelay::bumpBlocks);
}

GameObject& PlayerContactRelay::Target() const {
    GameObject* t = target.Get();
    return t ? *t : gameObject();
}

void PlayerContactRelay::OnTriggerEnter2D(Collider2D& other) {
    Player* player = LevelPlayer::Playing(other);
    if (!player) return;
    Stay(*player);  // the first frame of touching is a frame of staying as well
    GameObject& o = Target();
    if (auto* trigger = o.GetComponent<TriggerEvent>()) trigger->OnContactPlayer();
    if (auto* scroll = o.GetComponent<ScrollItem>()) scroll->Collect();
    GameManager* game = GameManager::Instance.Get();
    if (!game) return;
    if (o.CompareTag(GameplayNames::kCheckpointTag)) {
        const Vec2 from = o.transform().position();
        const RaycastHit2D ground = Physics2D::Raycast(scene(), from, Vec2::Down(), kCheckpointRay, game->groundLayer);
        game->currentCheckpoint = ground ? ground.point : from;
    }
    if (o.CompareTag(GameplayNames::kDeadZoneTag)) game->GameOver(false);
}

void PlayerContactRelay::OnTriggerStay2D(Collider2D& other) {
    if (Player* p = LevelPlayer::Playing(other)) Stay(*p);
}

void PlayerContactRelay::OnCollisionStay2D(const Collision2D& collision) {
    if (collision.collider)
        if (Player* p = LevelPlayer::Playing(*collision.collider)) Stay(*p);
}

void PlayerContactRelay::Stay(Player& player) {
    if (auto* item = Target().GetComponent<ItemType>()) item->Collect();
    if (!bumpBlocks) return;
    const Controller2D* motor = player.controller.Get();
    if (motor && motor->collisions.above) CheckBlock(player);
}

void PlayerContactRelay::CheckBlock(Player& player) {
    const auto* box = player.GetComponent<BoxCollider2D>();
    if (!box) return;
    const Bounds2D b = box->bounds();
    const LayerMask platform = LayerMask::Layer(Layers::NameToLayer(GameplayNames::kPlatformLayer));
    for (const Vec2 from : {Vec2{b.center().x, b.max.y}, Vec2{b.min.x, b.max.y}, Vec2{b.max.x, b.max.y}}) {
        const RaycastHit2D hit = Physics2D::Raycast(player.scene(), from, Vec2::Up(), kHeadRay, platform,
                                                    QueryOptions{.queriesHitTriggers = false});
        if (!hit) continue;
        if (auto* block = hit.gameObject->GetComponent<Block>())
            if (!block->isWaitNextHit && block->currentHitLeft > 0) block->BoxHit();
        if (auto* treasure = hit.gameObject->GetComponent<BrokenTreasure>()) treasure->BoxHit();
    }
}

}  // namespace ms
