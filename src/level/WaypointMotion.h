#pragma once
// The waypoint motion shared by the moving platforms, the pathed movers and the falling
// spiked block. Each of them declares the same fields (globalWaypoints, speed, cyclic,
// waitTime, easeAmount, fromWaypointIndex, percentBetweenWaypoints, nextMoveTime) under
// the names the level data uses, so the step is written once here over any class that
// has them.
//
// Units: world units, seconds; `speed` is units per second along the path. A path of
// fewer than two points never moves. The easing curve is p^a / (p^a + (1 - p)^a) with
// a = easeAmount + 1: 0 is linear, larger values start and stop more gently.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Vec2.h"

namespace ms {

struct WaypointAdvance {
    Vec2 step;                  // what to translate by this frame
    bool reachedPoint = false;  // a waypoint was reached this frame
    bool reversed = false;      // the end of a back-and-forth path: the points were reversed
    bool finished = false;      // stopAtLastPoint and the last point was reached
};

// The progress of a path, saved before a step that may not be taken (a platform held by
// its switch or waiting for a rider) and put back as it was.
struct WaypointSnapshot {
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    float nextMoveTime = 0;
};

inline float EaseWaypoint(float p, float easeAmount) {
    const float a = easeAmount + 1;
    const float pa = std::pow(p, a);
    const float qa = std::pow(1 - p, a);
    return pa + qa > 0 ? Mathf::Clamp01(pa / (pa + qa)) : p;
}

// One frame of motion from `position` at time `now`. With stopAtLastPoint the path ends
// for good at its last point instead of turning round or looping.
template <class C>
WaypointAdvance AdvanceWaypoints(C& c, Vec2 position, float now, float dt, bool stopAtLastPoint = false) {
    WaypointAdvance out;
    const int n = static_cast<int>(c.globalWaypoints.size());
    if (now < c.nextMoveTime || n < 2) return out;
    c.fromWaypointIndex = ((c.fromWaypointIndex % n) + n) % n;
    const int to = (c.fromWaypointIndex + 1) % n;
    const Vec2 a = c.globalWaypoints[c.fromWaypointIndex];
    const Vec2 b = c.globalWaypoints[to];
    const float distance = Vec2::Distance(a, b);
    c.percentBetweenWaypoints =
        distance > 0 ? Mathf::Clamp01(c.percentBetweenWaypoints + dt * c.speed / distance) : 1.f;
    const Vec2 target = Vec2::Lerp(a, b, EaseWaypoint(c.percentBetweenWaypoints, c.easeAmount));
    if (c.percentBetweenWaypoints >= 1) {
        c.percentBetweenWaypoints = 0;
        ++c.fromWaypointIndex;
        out.reachedPoint = true;
        if (stopAtLastPoint && c.fromWaypointIndex >= n - 1) {
            out.finished = true;
        } else if (!c.cyclic && c.fromWaypointIndex >= n - 1) {
            c.fromWaypointIndex = 0;
            std::reverse(c.globalWaypoints.begin(), c.globalWaypoints.end());
            out.reversed = true;
        }
        c.nextMoveTime = now + c.waitTime;
    }
    out.step = target - position;
    return out;
}

template <class C>
WaypointSnapshot SaveWaypoints(const C& c) {
    return {c.fromWaypointIndex, c.percentBetweenWaypoints, c.nextMoveTime};
}

// Puts back the progress saved before `advance` was taken, turning the points round again
// if that step had reversed them.
template <class C>
void RestoreWaypoints(C& c, const WaypointSnapshot& s, const WaypointAdvance& advance) {
    if (advance.reversed) std::reverse(c.globalWaypoints.begin(), c.globalWaypoints.end());
    c.fromWaypointIndex = s.fromWaypointIndex;
    c.percentBetweenWaypoints = s.percentBetweenWaypoints;
    c.nextMoveTime = s.nextMoveTime;
}

// World points of a path given relative to `origin`.
inline void GlobalWaypointsFrom(const std::vector<Vec2>& local, Vec2 origin, std::vector<Vec2>& global) {
    global.clear();
    for (const Vec2& p : local) global.push_back(p + origin);
}

}  // namespace ms
