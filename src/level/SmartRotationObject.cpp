/*
 * Work sets the swing up and Update carries it out, whether Work was called by Start or by the
 * first hit through TakeDamage. The swing is kept as a range `from` to `to`, running between 0 and
 * 2 x angle, with a progress of 0 to 1 along it; subtracting angle centres it on hanging straight.
 * At each end the two bounds swap and the progress starts again. The line is refreshed apart from
 * this, even while the pendulum hangs still.
 */
#include "level/SmartRotationObject.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "level/WaypointMotion.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

MS_ENUM_NAMES(ms::SmartRotationObject::StartRotate, "AutoRotate", "HitToRotate")
MS_ENUM_NAMES(ms::SmartRotationObject::StartDirection, "Left", "Right")

namespace ms {

MS_REGISTER_COMPONENT(SmartRotationObject)

void SmartRotationObject::Reflect(TypeBuilder<SmartRotationObject>& t) {
    t.Field("soundHit", &SmartRotationObject::soundHit)
        .Field("startAction", &SmartRotationObject::startAction)
        .Field("startDirection", &SmartRotationObject::startDirection)
        .Field("disableColliderWhenWork", &SmartRotationObject::disableColliderWhenWork)
        .Field("angle", &SmartRotationObject::angle)
        .Field("speed", &SmartRotationObject::speed)
        .Field("easeAmount", &SmartRotationObject::easeAmount)
        .Field("from", &SmartRotationObject::from)
        .Field("to", &SmartRotationObject::to)
        .Field("drawLine", &SmartRotationObject::drawLine)
        .Field("objectLocalWaypoints", &SmartRotationObject::objectLocalWaypoints)
        .Field("lineWidth", &SmartRotationObject::lineWidth)
        .Field("lineMat", &SmartRotationObject::lineMat)
        .Field("offsetLineZ", &SmartRotationObject::offsetLineZ)
        .Field("percentBetweenWaypoints", &SmartRotationObject::percentBetweenWaypoints)
        .Field("isWorking", &SmartRotationObject::isWorking);
}

void SmartRotationObject::Start() {
    LineRenderer* line = GetComponent<LineRenderer>();
    if (!line) line = gameObject().AddComponent<LineRenderer>();
    // One point per waypoint object, so the indices used in Update exist. A point whose object is
    // missing keeps its last value, at first (0, 0).
    line->points.assign(objectLocalWaypoints.size(), Vec2{});
    line->useWorldSpace = true;
    line->width = lineWidth;
    line->color = lineMat;
    line_ = line;
    if (startAction == StartRotate::AutoRotate) Work(startDirection);
}

void SmartRotationObject::Work(StartDirection direction) {
    isWorking = true;
    // With angle 45 going left, the range is 90 to 0 and its middle is 45; less the angle that is
    // 0 degrees, so the swing begins without a jump. The value then falls to -45, which carries a
    // hanging weight to the left.
    percentBetweenWaypoints = 0.5f;  // from hanging straight
    if (direction == StartDirection::Left) {
        from = 2 * angle;
        to = 0;
    } else {
        from = 0;
        to = 2 * angle;
    }
    if (disableColliderWhenWork)
        for (auto& c : gameObject().components())
            if (auto* collider = dynamic_cast<Collider2D*>(c.get())) collider->SetEnabled(false);
}

// Every hit sounds, but one during a swing changes nothing else, as Work would throw the pendulum
// back to the middle. A hit without an instigator counts as coming from the right.
void SmartRotationObject::TakeDamage(int, Vec2, GameObject* instigator, Vec2) {
    SoundManager::PlaySfx(soundHit);
    if (isWorking) return;
    const bool hitFromLeft = instigator && instigator->transform().position().x < transform().position().x;
    Work(hitFromLeft ? StartDirection::Right : StartDirection::Left);
}

void SmartRotationObject::Update() {
    if (LineRenderer* line = line_.Get()) {
        line->SetEnabled(drawLine);
        if (drawLine)
            for (size_t i = 0; i < objectLocalWaypoints.size() && i < line->points.size(); ++i)
                if (GameObject* p = objectLocalWaypoints[i].Get())
                    line->SetPosition(i, p->transform().position());
    }
    if (!isWorking) return;
    const float span = std::fabs(from - to);
    // Dividing by the span makes speed degrees per second before easing: 90 degrees at speed 45
    // take 2 s. An angle of 0 has no span, so progress goes straight to 1 instead of dividing by
    // zero.
    percentBetweenWaypoints =
        span > 0 ? Mathf::Clamp01(percentBetweenWaypoints + Time::deltaTime() * speed / span) : 1;
    const float eased = EaseWaypoint(percentBetweenWaypoints, easeAmount);
    const float z = Mathf::LerpUnclamped(from, to, eased) - angle;
    // z is already computed, so this frame still shows the end pose. After the swap, progress 0
    // stands for that same pose, and the way back joins on smoothly.
    if (percentBetweenWaypoints >= 1) {
        percentBetweenWaypoints = 0;
        std::swap(from, to);
    }
    transform().SetLocalRotation(z);
}

}  // namespace ms
