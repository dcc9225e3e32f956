/*
 * Fires its bullets in Start and switches its own object off in the same call. Init therefore has
 * to run before Start; values set later do not reach these bullets. Each bullet is obtained from
 * SpawnSystemHelper, placed, initialized and then activated.
 */
#include "bosses/TornadoBullet.h"

#include "audio/SoundManager.h"
#include "core/SpawnSystemHelper.h"
#include "mechanics/Projectile.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace ms {

MS_REGISTER_COMPONENT(TornadoBullet)

void TornadoBullet::Reflect(TypeBuilder<TornadoBullet>& t) {
    t.Field("TA_twoDirection", &TornadoBullet::TA_twoDirection)
        .Field("damagePerBullet", &TornadoBullet::damagePerBullet)
        .Field("projectile", &TornadoBullet::projectile)
        .Field("bulletSpeed", &TornadoBullet::bulletSpeed)
        .Field("sound", &TornadoBullet::sound);
}

void TornadoBullet::Init(bool twoDirection, int _damagePerBullet, float _bulletSpeed) {
    TA_twoDirection = twoDirection;
    damagePerBullet = _damagePerBullet;
    bulletSpeed = _bulletSpeed;
}

void TornadoBullet::Start() {
    if (!sound.empty()) SoundManager::PlaySfx(sound);
    if (!projectile) {
        Log::Error(LogPrefix() + ": projectile is not set; the tornado fires nothing");
    } else {
        // Right comes first, so the break on a negative x leaves exactly the right-hand shot when
        // TA_twoDirection is false.
        for (const Vec2 direction : {Vec2{1, 0}, Vec2{-1, 0}}) {
            if (direction.x < 0 && !TA_twoDirection) break;
            GameObject* o = SpawnSystemHelper::GetNextObject(projectile, false);
            // A null object ends the loop, so a failed first shot also drops the second.
            if (!o) break;
            o->transform().SetPosition(transform().position());
            if (auto* p = o->GetComponent<Projectile>())
                p->Initialize(&gameObject(), direction, Vec2{}, false, false, damagePerBullet, bulletSpeed);
            // Activated last, so the bullet already has its position, direction and speed when it
            // goes live.
            o->SetActive(true);
        }
    }
    // Reached without a projectile too, so the emitter goes off either way.
    gameObject().SetActive(false);
}

}  // namespace ms
