#include "level/TruckleTrigger.h"

#include "level/LevelPlayer.h"
#include "level/TruckleController.h"
#include "mechanics/SimpleGravityObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"
#include "player/Player.h"

MS_ENUM_NAMES(ms::TruckleTrigger::TRUCKLEPOS, "LEFT", "RIGHT")

namespace ms {

MS_REGISTER_COMPONENT(TruckleTrigger)

void TruckleTrigger::Reflect(TypeBuilder<TruckleTrigger>& t) {
    t.Field("detectLayer", &TruckleTrigger::detectLayer)
        .Field("pos", &TruckleTrigger::pos)
        .Field("truckleController", &TruckleTrigger::truckleController)
        .Field("checkSize", &TruckleTrigger::checkSize)
        .Field("offset", &TruckleTrigger::offset)
        .Field("detected", &TruckleTrigger::detected);
}

void TruckleTrigger::Update() {
    const Vec2 at = transform().position() + offset;
    Physics2D::OverlapBoxAll(scene(), at, checkSize, 0, detectLayer, found_);
    const Player* player = LevelPlayer::Find(scene());
    bool loaded = false;
    bool prop = false;
    for (Collider2D* c : found_) {
        GameObject& o = c->gameObject();
        if (o.GetComponent<SimpleGravityObject>()) {
            loaded = prop = true;
            break;
        }
        // The hero counts while grounded and above the sensor (standing on the pan, not
        // brushing past below it).
        if (player && &o == &player->gameObject() && player->isGrounded() &&
            player->transform().position().y > transform().position().y)
            loaded = true;
    }
    TruckleController* pulley = truckleController.Get();
    if (loaded) {
        detected = true;
        // While the other side holds the pulley this side waits; once that side lets go,
        // this one takes it at once (it need not be left and loaded again).
        if (pulley && !pulley->isPlayerStand) pulley->PlayerStandOn(pos == TRUCKLEPOS::RIGHT, prop);
    } else if (detected) {
        detected = false;
        // Only the side that holds the pulley lets it go.
        if (pulley && pulley->isPlayerStand && pulley->isPlayerStandOnRight == (pos == TRUCKLEPOS::RIGHT))
            pulley->PlayerLeave();
    }
}

}  // namespace ms
