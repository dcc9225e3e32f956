#pragma once
// The physics queries of a scene, for game code. Every query:
//  - sees the transforms as they are at the call, including objects moved by code earlier
//    in the same frame;
//  - takes a layer mask, matched against each collider's object layer at the call;
//  - sees trigger colliders unless `options.queriesHitTriggers` is false;
//  - sees only colliders that are on (enabled, object active, body simulated).
// Rays and casts that start inside a collider, or on its surface, report it at distance 0
// with point = origin and normal = -direction, unless `options.queriesStartInColliders` is
// false (then such a collider is passed through). Angles are degrees; distances world
// units (Infinity: as far as 100000 units). Raycast, Linecast, the single Overlap* and the
// casts allocate nothing; the *All forms that fill a caller's vector reuse its storage.
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Vec2.h"
#include "platform/physics/QueryOptions.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/scene/Layers.h"

namespace ms {

class Collider2D;
class Scene;

class Physics2D {
  public:
    static constexpr LayerMask kAllLayers = LayerMask::Everything();

    // The first surface along the ray, or an empty hit.
    static RaycastHit2D Raycast(Scene& scene, Vec2 origin, Vec2 direction, float distance = Mathf::Infinity,
                                LayerMask mask = kAllLayers, const QueryOptions& options = {});
    // Every collider along the ray (one hit each, its nearest), nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Scene& scene, Vec2 origin, Vec2 direction,
                                                float distance = Mathf::Infinity, LayerMask mask = kAllLayers,
                                                const QueryOptions& options = {});
    static int RaycastAll(Scene& scene, Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                          std::vector<RaycastHit2D>& results, const QueryOptions& options = {});
    // The segment from `start` to `end`.
    static RaycastHit2D Linecast(Scene& scene, Vec2 start, Vec2 end, LayerMask mask = kAllLayers,
                                 const QueryOptions& options = {});
    static std::vector<RaycastHit2D> LinecastAll(Scene& scene, Vec2 start, Vec2 end,
                                                 LayerMask mask = kAllLayers,
                                                 const QueryOptions& options = {});
    static int LinecastAll(Scene& scene, Vec2 start, Vec2 end, LayerMask mask,
                           std::vector<RaycastHit2D>& results, const QueryOptions& options = {});

    // Colliders overlapping (or touching) the shape: one of them, or all of them.
    static Collider2D* OverlapCircle(Scene& scene, Vec2 point, float radius, LayerMask mask = kAllLayers,
                                     const QueryOptions& options = {});
    static std::vector<Collider2D*> OverlapCircleAll(Scene& scene, Vec2 point, float radius,
                                                     LayerMask mask = kAllLayers,
                                                     const QueryOptions& options = {});
    static int OverlapCircleAll(Scene& scene, Vec2 point, float radius, LayerMask mask,
                                std::vector<Collider2D*>& results, const QueryOptions& options = {});
    static Collider2D* OverlapBox(Scene& scene, Vec2 point, Vec2 size, float angle,
                                  LayerMask mask = kAllLayers, const QueryOptions& options = {});
    static std::vector<Collider2D*> OverlapBoxAll(Scene& scene, Vec2 point, Vec2 size, float angle,
                                                  LayerMask mask = kAllLayers,
                                                  const QueryOptions& options = {});
    static int OverlapBoxAll(Scene& scene, Vec2 point, Vec2 size, float angle, LayerMask mask,
                             std::vector<Collider2D*>& results, const QueryOptions& options = {});
    // A collider containing the point (edges contain none).
    static Collider2D* OverlapPoint(Scene& scene, Vec2 point, LayerMask mask = kAllLayers,
                                    const QueryOptions& options = {});

    // A circle or box swept from `origin` along the direction: the first collider it meets.
    // `distance` in the hit is how far the shape's centre travelled, `point` lies on the
    // surface met and `normal` is that surface's normal.
    static RaycastHit2D CircleCast(Scene& scene, Vec2 origin, float radius, Vec2 direction,
                                   float distance = Mathf::Infinity, LayerMask mask = kAllLayers,
                                   const QueryOptions& options = {});
    static RaycastHit2D BoxCast(Scene& scene, Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                float distance = Mathf::Infinity, LayerMask mask = kAllLayers,
                                const QueryOptions& options = {});

    // World gravity, (0, -9.81) units per second squared unless changed.
    static Vec2 gravity(Scene& scene);
    static void SetGravity(Scene& scene, Vec2 gravity);
    // The layer collision table: colliders on ignored layer pairs never touch.
    static void IgnoreLayerCollision(Scene& scene, int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(Scene& scene, int layerA, int layerB);
    // Brings Box2D up to date with moved transforms now (queries do it themselves).
    static void SyncTransforms(Scene& scene);
};

}  // namespace ms
