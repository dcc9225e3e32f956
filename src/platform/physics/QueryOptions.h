#pragma once
// What a physics query looks at beyond its layer mask.
namespace ms {

struct QueryOptions {
    // Trigger colliders are seen by every query unless this is false. Hazards, pickups and
    // sensors are triggers, so a ground probe that must not stand on them says so here.
    bool queriesHitTriggers = true;
    // A ray or cast that starts inside a collider (its surface counts as inside) reports it
    // at distance 0, point = origin, normal = -direction; when false such colliders are
    // skipped and the ray goes on to the next surface it meets from outside.
    bool queriesStartInColliders = true;
};

}  // namespace ms
