#pragma once
// A laser beam drawn as a glowing line. Normal: a straight beam from startPoint to
// endPoint, cut short by the first solid thing across it. Reflect: a beam leaving
// startPoint along its up direction, laserLength long in all, bouncing off what is on
// reflectLayer for numberReflect segments at most. A contact effect glows where each
// segment ends on a surface. The hero in the beam takes `damage` every frame (its own
// blinking grace spares it after a respawn); the beam ends on the hero.
//
// Trigger colliders (pickups, checkpoints, zones) do not stop a beam, the hero's box
// excepted; the laser's own colliders never do. A segment that starts on a surface (no
// length left to mirror) ends the beam there.
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflect.h"

namespace ms {

class LineRenderer;

class LaserObstacle : public Component {
    MS_COMPONENT(LaserObstacle, Component)
  public:
    enum class Type : int32_t { Normal = 0, Reflect = 1 };
    // How far past a mirror the next segment starts, so it does not meet the same surface.
    static constexpr float kBounceGap = 0.01f;

    Type type = Type::Normal;
    float laserLength = 30;
    int numberReflect = 3;
    PrefabRef laserContactFX;
    Handle<GameObject> startPoint;
    Handle<GameObject> endPoint;
    LayerMask reflectLayer;
    int damage = 100;
    AudioClipRef soundKillPlayer;
    float lineWidth = 0.2f;
    // The glow: an optional second line drawn under the beam with the same points (a child
    // LineRenderer, wider and translucent).
    Handle<LineRenderer> glowLine;

    // The points of the beam as drawn this frame (the line's points), and the contact effects.
    const std::vector<Vec2>& Points() const;
    const std::vector<Handle<GameObject>>& ContactEffects() const { return contactFx_; }

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<LaserObstacle>& t);

  private:
    void ShootStraight();
    void ShootBouncing();
    // The first surface the ray meets that stops a beam, or an empty hit.
    RaycastHit2D Cast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
    void PlacePoint(size_t k, Vec2 at, bool contact);
    // Hurts the hero when `hit` is its box; true when it was the hero.
    bool HitsHero(const RaycastHit2D& hit);
    Vec2 StartPosition() const;

    Handle<LineRenderer> line_;
    std::vector<Handle<GameObject>> contactFx_;
    std::vector<RaycastHit2D> hits_;  // scratch of Cast
};

}  // namespace ms

MS_ENUM_NAMES(ms::LaserObstacle::Type, "Normal", "Reflect")
