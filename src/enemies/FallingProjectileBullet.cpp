/*
 * Builds a centred row of bullets on its first frame and releases them together after a delay.
 * Start fills `bullets` with handles and schedules Action, which sends each surviving bullet down
 * with this object as its owner. Init only stores numbers, so it has no effect on a row that Start
 * has already built.
 */
#include "enemies/FallingProjectileBullet.h"

#include "enemies/FallingProjectileBulletBullet.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(FallingProjectileBullet)

void FallingProjectileBullet::Reflect(TypeBuilder<FallingProjectileBullet>& t) {
    t.Field("bullet", &FallingProjectileBullet::bullet)
        .Field("speed", &FallingProjectileBullet::speed)
        .Field("delay", &FallingProjectileBullet::delay)
        .Field("space", &FallingProjectileBullet::space)
        .Field("numberBullet", &FallingProjectileBullet::numberBullet);
    t.Method("Action", &FallingProjectileBullet::Action);
}

void FallingProjectileBullet::Init(int _numberBulet, float _delay, float _speed, float _space) {
    numberBullet = _numberBulet;
    delay = _delay;
    speed = _speed;
    space = _space;
}

void FallingProjectileBullet::Start() {
    // Moves the row object itself to the leftmost place. With 4 bullets 1.5 apart the shift is
    // -2.25, and the bullets stand at -2.25, -0.75, 0.75 and 2.25 from the centre.
    transform().Translate({-space * static_cast<float>(numberBullet - 1) / 2, 0});
    if (!bullet) {
        Log::Error(LogPrefix() + ": bullet is not set; the row is empty");
        return;
    }
    const Vec2 left = transform().position();
    for (int i = 0; i < numberBullet; ++i) {
        GameObject* b = Instantiate(scene(), bullet, left + Vec2{space * static_cast<float>(i), 0});
        if (!b) continue;
        if (auto* fb = b->GetComponent<FallingProjectileBulletBullet>())
            bullets.push_back(fb);
        else
            Log::Error(LogPrefix() + ": bullet has no FallingProjectileBulletBullet");
    }
    // Invoke finds Action by the name registered in Reflect, so the two must match.
    Invoke("Action", delay);
}

void FallingProjectileBullet::Action() {
    for (const Handle<FallingProjectileBulletBullet>& b : bullets)
        if (FallingProjectileBulletBullet* fb = b.Get()) fb->Action(Vec2::Down(), speed, &gameObject());
}

}  // namespace ms
