/*
 * Filters trigger entries down to the playing player and passes them on to the pair.
 */
#include "level/TeleportPoint.h"

#include "level/LevelPlayer.h"
#include "level/Teleport.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(TeleportPoint)

void TeleportPoint::Reflect(TypeBuilder<TeleportPoint>& t) {
    t.Field("Teleport", &TeleportPoint::Teleport);
}

void TeleportPoint::OnTriggerEnter2D(Collider2D& other) {
    if (!LevelPlayer::Playing(other)) return;
    ::ms::Teleport* pair = Teleport.Get();
    if (!pair) {
        Log::Warning("TeleportPoint '" + gameObject().name() + "': no Teleport set");
        return;
    }
    // Sends this point's position, not the player's, because TeleportPlayer matches it almost
    // exactly against position1; the two must coincide.
    pair->TeleportPlayer(transform().position());
}

}  // namespace ms
