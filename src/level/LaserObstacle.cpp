/*
 * Rebuilds the beam from nothing on each Update, so moving ends, mirrors and heroes are followed
 * without stored state. Start prepares the line and a fixed set of contact effects; Update then
 * runs the straight or the bouncing shot. Both find a surface with Cast, record it with PlacePoint
 * and try it on the hero with HitsHero, and the finished points are copied to the glow line.
 * Segment k ends at point k and owns contact effect k - 1.
 */
#include "level/LaserObstacle.h"

#include "audio/SoundManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(LaserObstacle)

void LaserObstacle::Reflect(TypeBuilder<LaserObstacle>& t) {
    t.Field("type", &LaserObstacle::type)
        .Field("laserLength", &LaserObstacle::laserLength)
        .Field("numberReflect", &LaserObstacle::numberReflect)
        .Field("laserContactFX", &LaserObstacle::laserContactFX)
        .Field("startPoint", &LaserObstacle::startPoint)
        .Field("endPoint", &LaserObstacle::endPoint)
        .Field("reflectLayer", &LaserObstacle::reflectLayer)
        .Field("damage", &LaserObstacle::damage)
        .Field("soundKillPlayer", &LaserObstacle::soundKillPlayer)
        .Field("lineWidth", &LaserObstacle::lineWidth)
        .Field("glowLine", &LaserObstacle::glowLine);
}

// Before Start, or once the line is gone, callers get a shared empty list, so the reference is
// valid either way.
const std::vector<Vec2>& LaserObstacle::Points() const {
    static const std::vector<Vec2> kNone;
    const LineRenderer* line = line_.Get();
    return line ? line->points : kNone;
}

void LaserObstacle::Start() {
    LineRenderer* line = GetComponent<LineRenderer>();
    if (!line) line = gameObject().AddComponent<LineRenderer>();
    line->useWorldSpace = true;
    line->width = lineWidth;
    line->points.clear();
    line_ = line;
    if (LineRenderer* glow = glowLine.Get()) glow->useWorldSpace = true;
    // A straight beam has one end, so it needs one contact effect; a bouncing one needs one
    // per segment.
    const int effects = type == Type::Normal ? 1 : std::max(numberReflect, 0);
    if (laserContactFX)
        for (int i = 0; i < effects; ++i)
            if (GameObject* fx = Instantiate(scene(), laserContactFX, transform().position()))
                contactFx_.emplace_back(fx);
}

void LaserObstacle::Update() {
    // PlacePoint uses line_ without a test of its own and relies on this one.
    if (!line_.Get()) return;
    if (type == Type::Normal)
        ShootStraight();
    else
        ShootBouncing();
    if (LineRenderer* glow = glowLine.Get()) glow->points = line_.Get()->points;
}

Vec2 LaserObstacle::StartPosition() const {
    const GameObject* start = startPoint.Get();
    return (start ? start->transform() : transform()).position();
}

// Takes the first acceptable entry, so it relies on RaycastAll filling hits_ from the nearest hit
// outwards. hits_ is overwritten by each call, but the chosen hit is returned as a copy.
RaycastHit2D LaserObstacle::Cast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    Physics2D::RaycastAll(scene(), origin, direction, distance, mask, hits_);
    for (const RaycastHit2D& hit : hits_) {
        if (hit.gameObject->transform().IsChildOf(transform())) continue;
        if (hit.collider->isTrigger && !hit.gameObject->GetComponent<Player>()) continue;
        return hit;
    }
    return {};
}

// k must be at least 1, since point 0 is the start and k - 1 is unsigned. The resize also drops
// points left from a longer beam: k = 2 leaves three points and moves effect 1. A segment without
// an effect is still drawn.
void LaserObstacle::PlacePoint(size_t k, Vec2 at, bool contact) {
    LineRenderer* line = line_.Get();
    line->points.resize(k + 1);
    line->points[0] = StartPosition();
    line->points[k] = at;
    if (k - 1 < contactFx_.size())
        if (GameObject* fx = contactFx_[k - 1].Get()) {
            fx->transform().SetPosition(at);
            if (fx->activeSelf() != contact) fx->SetActive(contact);
        }
}

bool LaserObstacle::HitsHero(const RaycastHit2D& hit) {
    Player* hero = hit.gameObject->GetComponent<Player>();
    if (!hero) return false;
    // The sound marks a hit that counts, not every frame of the grace time after a respawn.
    const bool counts = hero->isPlaying() && !hero->isBlinking;
    // `counts` is worked out before this call, because the damage may change the very states it
    // reads.
    hero->TakeDamage(damage, {}, &gameObject(), hit.point);
    if (counts) SoundManager::PlaySfx(soundKillPlayer);
    return true;
}

void LaserObstacle::ShootStraight() {
    const Vec2 from = StartPosition();
    const GameObject* end = endPoint.Get();
    const Vec2 to = end ? end->transform().position() : from;
    const Vec2 span = to - from;
    // A zero span has no direction to cast along. This is also the case with no endPoint, where
    // the beam shrinks to its start and hits nothing.
    const RaycastHit2D hit = span.SqrLength() > 0
                                 ? Cast(from, span.Normalized(), span.Length(), Physics2D::kAllLayers)
                                 : RaycastHit2D{};
    if (!hit) {
        PlacePoint(1, to, false);
        return;
    }
    PlacePoint(1, hit.point, true);
    HitsHero(hit);
}

void LaserObstacle::ShootBouncing() {
    const GameObject* start = startPoint.Get();
    Vec2 origin = StartPosition();
    Vec2 direction = (start ? start->transform() : transform()).up();
    float remaining = laserLength;
    size_t k = 1;
    // numberReflect is clamped before the cast, as a negative value would become a huge unsigned
    // limit. Each break raises k by hand to match the loop's normal exit, so afterwards k is
    // always one past the last segment drawn, which the clean-up below counts on.
    for (; k <= static_cast<size_t>(std::max(numberReflect, 0)); ++k) {
        const Vec2 unit = direction.Normalized();
        // The cast sees only reflectLayer, so the hero stops and suffers a bouncing beam only if
        // its layer is in that mask; the straight beam tests all layers.
        const RaycastHit2D hit = remaining > 0 ? Cast(origin, unit, remaining, reflectLayer) : RaycastHit2D{};
        if (!hit) {
            PlacePoint(k, origin + unit * std::max(remaining, 0.f), false);
            ++k;
            break;
        }
        PlacePoint(k, hit.point, true);
        if (HitsHero(hit)) {
            ++k;
            break;
        }
        const Vec2 travelled = hit.point - origin;
        // A segment shorter than the 0.01 gap gives no dependable direction to mirror, so the beam
        // stops here.
        if (travelled.SqrLength() < kBounceGap * kBounceGap) {
            ++k;
            break;
        }
        // Mirrors the path about the surface by turning round its part along the normal: {3, -4}
        // onto a floor with normal {0, 1} has dot product -4 and becomes {3, 4}. The length is
        // kept, so the result is normalised before use.
        direction = travelled - hit.normal * (2 * Vec2::Dot(travelled, hit.normal));
        origin = hit.point + direction.Normalized() * kBounceGap;
        // All segments share one length: from 30, a first hit at distance 12 leaves 18 for the
        // rest. The small gap is not charged.
        remaining -= hit.distance;
    }
    // Effects of segments the beam no longer reaches go dark.
    for (size_t i = k - 1; i < contactFx_.size(); ++i)
        if (GameObject* fx = contactFx_[i].Get(); fx && fx->activeSelf()) fx->SetActive(false);
}

}  // namespace ms
