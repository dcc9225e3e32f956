/*
 * Looks for a target on targetLayer ahead of an origin, to the right for direction 1 and to the
 * left for -1. CheckTarget tests a box, a circle or a fan of lines, by checkTargetType;
 * CheckTargetManual casts the fan whatever the type, with a reach of its own. Both get their line
 * ends from LineEnd, which also stores the top of the fan in `limitUp`.
 */
#include "enemies/CheckTargetHelper.h"

#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(CheckTargetHelper)

void CheckTargetHelper::Reflect(TypeBuilder<CheckTargetHelper>& t) {
    t.Field("checkTargetType", &CheckTargetHelper::checkTargetType)
        .Field("targetLayer", &CheckTargetHelper::targetLayer)
        .Field("checkPoint", &CheckTargetHelper::checkPoint)
        .Field("detectDistance", &CheckTargetHelper::detectDistance)
        .Field("width", &CheckTargetHelper::width)
        .Field("numberLineCheck", &CheckTargetHelper::numberLineCheck)
        .Range(-1, 64)
        .Field("blockTheViewLayer", &CheckTargetHelper::blockTheViewLayer)
        .Field("radius", &CheckTargetHelper::radius)
        .Field("circleOffset", &CheckTargetHelper::circleOffset)
        .Field("size", &CheckTargetHelper::size)
        .Field("boxOffset", &CheckTargetHelper::boxOffset)
        .Field("dir", &CheckTargetHelper::dir)
        .Field("limitUp", &CheckTargetHelper::limitUp);
}

Transform& CheckTargetHelper::Origin() {
    // Falls back to this object and keeps that choice for later calls.
    if (!checkPoint) checkPoint = &gameObject();
    return checkPoint.Get()->transform();
}

Vec2 CheckTargetHelper::LineEnd(int i, float reach, int direction) {
    Transform& origin = Origin();
    const Vec2 ahead = origin.position() + (direction == 1 ? Vec2::Right() : Vec2::Left()) * reach;
    const Vec2 up = origin.up();
    limitUp = ahead + up * (width * 0.5f);
    // One line has no spread to divide: it looks straight ahead.
    if (numberLineCheck == 0) return ahead;
    // Spreads numberLineCheck + 1 lines evenly from top to bottom: width 2 and numberLineCheck 4
    // end at 1, 0.5, 0, -0.5 and -1 along the origin's up axis.
    return limitUp - up * (width * static_cast<float>(i) / static_cast<float>(numberLineCheck));
}

GameObject* CheckTargetHelper::CheckTarget(int direction) {
    Transform& origin = Origin();
    dir = direction;
    const Vec2 from = origin.position();
    switch (checkTargetType) {
        case CheckTargetType::Box: {
            // Taking fabs first lets the side follow the direction however often it flips;
            // direction must be 1 or -1, as it also scales the offset.
            boxOffset.x = std::fabs(boxOffset.x) * static_cast<float>(direction);
            Collider2D* c = Physics2D::OverlapBox(scene(), from + boxOffset, size, 0, targetLayer);
            return c ? &c->gameObject() : nullptr;
        }
        case CheckTargetType::Circle: {
            circleOffset.x = std::fabs(circleOffset.x) * static_cast<float>(direction);
            Collider2D* c = Physics2D::OverlapCircle(scene(), from + circleOffset, radius, targetLayer);
            return c ? &c->gameObject() : nullptr;
        }
        case CheckTargetType::LookAHead:
            break;
    }
    if (numberLineCheck < 0) return nullptr;
    GameObject* seen = nullptr;
    for (int i = 0; i <= numberLineCheck; ++i) {
        const RaycastHit2D hit =
            Physics2D::Linecast(scene(), from, LineEnd(i, detectDistance, direction), targetLayer);
        if (!hit) continue;
        // A hit counts if nothing on blockTheViewLayer lies between the origin and the hit point.
        // The loop goes on, so of several targets seen the one on the last line is returned.
        if (!Physics2D::Linecast(scene(), from, hit.point, blockTheViewLayer)) seen = hit.gameObject;
    }
    return seen;
}

bool CheckTargetHelper::CheckTargetManual(int direction, float customDistance) {
    const Vec2 from = Origin().position();
    dir = direction;
    if (numberLineCheck < 0) return false;
    // Stops at the first hit and does not test blockTheViewLayer, so a target behind cover counts
    // too.
    for (int i = 0; i <= numberLineCheck; ++i)
        if (Physics2D::Linecast(scene(), from, LineEnd(i, customDistance, direction), targetLayer))
            return true;
    return false;
}

}  // namespace ms
