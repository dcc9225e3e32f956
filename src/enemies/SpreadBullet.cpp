/*
 * Fires a ring of pooled bullets on activation: OnEnable does all the work in one call, taking,
 * placing, aiming and then switching on each bullet before it deactivates its own object.
 */
#include "enemies/SpreadBullet.h"

#include <cmath>

#include "core/SpawnSystemHelper.h"
#include "mechanics/Projectile.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"

namespace ms {

MS_REGISTER_COMPONENT(SpreadBullet)

void SpreadBullet::Reflect(TypeBuilder<SpreadBullet>& t) {
    t.Field("numberBullet", &SpreadBullet::numberBullet)
        .Field("damagePerBullet", &SpreadBullet::damagePerBullet)
        .Field("projectile", &SpreadBullet::projectile)
        .Field("bulletSpeed", &SpreadBullet::bulletSpeed);
}

void SpreadBullet::OnEnable() {
    if (!projectile) {
        Log::Error(LogPrefix() + ": projectile is not set; the burst fires nothing");
    } else if (numberBullet > 0) {
        // Dividing by the count keeps the last bullet off the first: 10 bullets stand 36 degrees
        // apart, from 0 to 324. The check above keeps 0 out of the division.
        const float step = 360.f / static_cast<float>(numberBullet);
        for (int i = 0; i < numberBullet; ++i) {
            GameObject* bullet = SpawnSystemHelper::GetNextObject(projectile, false);
            if (!bullet) break;
            bullet->transform().SetPosition(transform().position());
            const float r = step * static_cast<float>(i) * Mathf::Deg2Rad;
            if (auto* p = bullet->GetComponent<Projectile>())
                p->Initialize(&gameObject(), {std::cos(r), std::sin(r)}, Vec2{}, false, false,
                              damagePerBullet, bulletSpeed);
            // Switched on last, once its position and launch values are set.
            bullet->SetActive(true);
        }
    }
    gameObject().SetActive(false);
}

}  // namespace ms
