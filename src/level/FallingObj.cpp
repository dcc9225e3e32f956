/*
 * Holds a body or lets it fall by switching it between kinematic and dynamic. released_ records
 * that it was let go and ends the watch for the hero in Update. isFalling records that a stop
 * caught it in motion, which is what IOnStopMovingOff needs to resume the fall. IOnRespawn clears
 * both and returns the body to the position stored by Start.
 */
#include "level/FallingObj.h"

#include <cmath>

#include "level/LevelPlayer.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(FallingObj)

namespace {
// Sets the flag and the body type together, so the two never disagree after a switch made here.
void SetKinematic(Rigidbody2D& body, bool kinematic) {
    body.isKinematic = kinematic;
    body.bodyType = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
}
}  // namespace

void FallingObj::Reflect(TypeBuilder<FallingObj>& t) {
    t.Field("originalPos", &FallingObj::originalPos)
        .Field("rb", &FallingObj::rb)
        .Field("isFalling", &FallingObj::isFalling)
        .Field("releaseWidth", &FallingObj::releaseWidth);
    t.Method("Release", &FallingObj::Release);
}

void FallingObj::Start() {
    originalPos = transform().position();
    rb = GetComponent<Rigidbody2D>();
}

void FallingObj::Release() {
    released_ = true;
    if (Rigidbody2D* body = rb.Get()) SetKinematic(*body, false);
}

void FallingObj::Update() {
    if (released_ || releaseWidth <= 0) return;
    const Player* hero = LevelPlayer::Find(scene());
    if (!hero || !hero->isPlaying()) return;
    const Vec2 me = transform().position();
    const Vec2 at = hero->transform().position();
    // With the object at (10, 5) and releaseWidth 1.5, a hero at (11, 2) releases it, while one at
    // (12, 2) or (11, 6) does not. The side limit is inclusive; equal height does not count.
    if (std::fabs(at.x - me.x) <= releaseWidth && at.y < me.y) Release();
}

void FallingObj::IOnStopMovingOn() {
    Rigidbody2D* body = rb.Get();
    if (!body) return;
    SetKinematic(*body, true);
    // Has to be read before the velocity is cleared below. An object still hanging has no vertical
    // speed, so it is not marked and stays up when the stop ends.
    if (body->velocity.y != 0) isFalling = true;
    body->velocity = {};
}

void FallingObj::IOnStopMovingOff() {
    if (Rigidbody2D* body = rb.Get(); body && isFalling) SetKinematic(*body, false);
}

void FallingObj::IOnRespawn() {
    Rigidbody2D* body = rb.Get();
    if (!body) return;
    body->velocity = {};
    body->angularVelocity = 0;
    transform().SetPosition(originalPos);
    transform().SetRotation(0);
    SetKinematic(*body, true);
    // Lets Update watch for the hero again, if releaseWidth is above 0.
    released_ = false;
    isFalling = false;
}

}  // namespace ms
