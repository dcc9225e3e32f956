/*
 * Moves the level camera one step at a time in DoFollowPlayer: the player's box pushes the focus
 * area, the area's shift steers the look-ahead, the view size is eased, and the position is
 * clamped last because the limits depend on that size. Start must run first, since it sets the
 * size range, the area and the limits and turns following on. Update only counts idle time, which
 * the next step reads to choose a zoom. LateUpdate runs the step unless manualControl leaves it to
 * another caller.
 */
#include "camera/CameraFollow.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "camera/CameraPlay_Shake.h"
#include "core/GameManager.h"
#include "core/IPlayer.h"
#include "platform/app/Trace.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(CameraFollow)

namespace {
constexpr float kCreepShare = 0.25f;  // share of the remaining look-ahead taken per frame without input
constexpr float kReturnRate = 3;      // returning to the normal size is this much faster than the idle zoom
// Compared with a squared length, so steering counts as input from a length of about 0.00001.
constexpr float kIdleInput = 1e-10f;
}  // namespace

void CameraFollow::Reflect(TypeBuilder<CameraFollow>& t) {
    t.Field("followY", &CameraFollow::followY)
        .Field("limitLeft", &CameraFollow::limitLeft)
        .Field("limitRight", &CameraFollow::limitRight)
        .Field("limitDown", &CameraFollow::limitDown)
        .Field("limitUp", &CameraFollow::limitUp)
        .Field("verticalOffset", &CameraFollow::verticalOffset)
        .Field("lookAheadDstX", &CameraFollow::lookAheadDstX)
        .Field("lookSmoothTimeX", &CameraFollow::lookSmoothTimeX)
        .Field("verticalSmoothTime", &CameraFollow::verticalSmoothTime)
        .Field("focusAreaSize", &CameraFollow::focusAreaSize)
        .Field("_min", &CameraFollow::_min)
        .Field("_max", &CameraFollow::_max)
        .Field("isFollowing", &CameraFollow::isFollowing_)
        .Field("currentLookAheadX", &CameraFollow::currentLookAheadX)
        .Field("targetLookAheadX", &CameraFollow::targetLookAheadX)
        .Field("lookAheadDirX", &CameraFollow::lookAheadDirX)
        .Field("smoothLookVelocityX", &CameraFollow::smoothLookVelocityX)
        .Field("smoothVelocityY", &CameraFollow::smoothVelocityY)
        .Field("allowAutoZoomIn", &CameraFollow::allowAutoZoomIn)
        .Field("timeDelay", &CameraFollow::timeDelay)
        .Field("speed", &CameraFollow::speed)
        .Field("minPercent", &CameraFollow::minPercent)
        .Field("maxSize", &CameraFollow::maxSize)
        .Field("minSize", &CameraFollow::minSize)
        .Field("timeCounting", &CameraFollow::timeCounting)
        .Field("zoomSpeed", &CameraFollow::zoomSpeed)
        .Field("isZooming", &CameraFollow::isZooming)
        .Field("ZoomSize", &CameraFollow::ZoomSize)
        .Field("camera", &CameraFollow::camera)
        .Field("manualControl", &CameraFollow::manualControl)
        .Field("settleOnGround", &CameraFollow::settleOnGround);
    t.Method("DoFollowPlayer", &CameraFollow::DoFollowPlayer)
        .Method("ZoomIn", &CameraFollow::ZoomIn)
        .Method("ZoomOut", &CameraFollow::ZoomOut);
}

CameraFollow::FocusArea::FocusArea(Vec2 boxMin, Vec2 boxMax, Vec2 size) {
    const float centreX = (boxMin.x + boxMax.x) / 2;
    left = centreX - size.x / 2;
    right = centreX + size.x / 2;
    bottom = boxMin.y;
    top = boxMin.y + size.y;
    velocity = {0, 0};
    centre = {(left + right) / 2, (top + bottom) / 2};
}

// Shifts the area just far enough to hold the box again. With the area at x 0..4 and the box at
// 3.5..4.5, shiftX is 0.5 and the area becomes 0.5..4.5. The velocity is this shift in world units
// per call, not per second, and is zero while the box moves inside the area.
void CameraFollow::FocusArea::Update(Vec2 boxMin, Vec2 boxMax) {
    float shiftX = 0;
    if (boxMin.x < left)
        shiftX = boxMin.x - left;
    else if (boxMax.x > right)
        shiftX = boxMax.x - right;
    left += shiftX;
    right += shiftX;
    float shiftY = 0;
    if (boxMin.y < bottom)
        shiftY = boxMin.y - bottom;
    else if (boxMax.y > top)
        shiftY = boxMax.y - top;
    top += shiftY;
    bottom += shiftY;
    centre = {(left + right) / 2, (top + bottom) / 2};
    velocity = {shiftX, shiftY};
}

void CameraFollow::FocusArea::SettleOn(float feetY) {
    const float shiftY = feetY - bottom;
    if (shiftY == 0) return;
    top += shiftY;
    bottom += shiftY;
    centre.y = (top + bottom) / 2;
    velocity.y += shiftY;
}

void CameraFollow::Awake() {
    Instance = this;
    // The callback holds a handle rather than a bare pointer, so it can tell when the camera is
    // gone.
    Handle<CameraFollow> self = this;
    traceId_ = Trace::AddContributor([self](nlohmann::json& frame) {
        const CameraFollow* c = self.Get();
        if (!c) return;
        const Vec2 at = c->transform().position();
        const Camera* cam = c->camera.Get();
        frame["camera"] = {{"x", at.x}, {"y", at.y}, {"size", cam ? cam->orthographicSize : c->maxSize}};
    });
}

void CameraFollow::OnDestroy() {
    Trace::RemoveContributor(traceId_);
    // A camera created later may have taken Instance over; only its current holder may clear it.
    if (Instance.Get() == this) Instance.Reset();
}

// Searches the scene only while the cached handle gives no player, so one that appears later is
// found by a later call.
IPlayer* CameraFollow::FindPlayer() const {
    if (auto* p = dynamic_cast<IPlayer*>(player_.Get())) return p;
    IPlayer* found = FindScenePlayer(scene());
    player_ = PlayerComponent(found);
    return found;
}

void CameraFollow::Start() {
    camera = GetComponent<Camera>();
    if (Camera* cam = camera.Get()) {
        maxSize = cam->orthographicSize;
        // A starting size of 5 with minPercent 80 gives an idle size of 4. Both bounds come from
        // the camera, replacing loaded values.
        minSize = maxSize * (minPercent / 100.f);
    } else {
        Log::Error("CameraFollow '" + gameObject().name() + "': no Camera on the object");
    }
    Vec2 lo, hi;
    const bool hasPlayer = FindPlayer() && FindPlayer()->FocusBounds(lo, hi);
    if (hasPlayer) focusArea = FocusArea(lo, hi, focusAreaSize);
    isFollowing_ = true;
    _min = {limitLeft, limitDown};
    _max = {limitRight, limitUp};
    // A level may carry its own limits as two markers (its lower-left and upper-right
    // corners); they win over the scene's fields, so one level scene serves every map.
    if (GameObject* lo = scene().FindWithTag("CameraMin")) {
        // The limit fields are updated too, so they agree with the live limits after Start.
        _min = lo->transform().position();
        limitLeft = _min.x;
        limitDown = _min.y;
    }
    if (GameObject* hi = scene().FindWithTag("CameraMax")) {
        _max = hi->transform().position();
        limitRight = _max.x;
        limitUp = _max.y;
    }
    // The limits above are set with or without a player; only the opening position needs one.
    if (!hasPlayer) return;
    const Vec2 current = transform().position();
    Vec2 first = Clamped({focusArea.centre.x, focusArea.centre.y + verticalOffset}, maxSize, 0);
    if (!followY) first.y = current.y;
    transform().SetPosition(first);
}

// Idle time grows only while the game is in play, and a key or steering sets it back to zero,
// which also ends the idle zoom at the next step.
void CameraFollow::Update() {
    GameManager* gm = GameManager::Instance.Get();
    if (!gm || gm->State != GameManager::GameState::Playing) return;
    timeCounting += Time::deltaTime();
    IPlayer* p = FindPlayer();
    if (Input::anyKey() || (p && p->SteeringInput().SqrLength() >= kIdleInput)) timeCounting = 0;
}

void CameraFollow::LateUpdate() {
    if (!manualControl) DoFollowPlayer();
}

// Size 5 on a 1920 x 1080 screen gives about 8.89. It reads the scene's main camera, not the
// `camera` field, and returns 0 when there is none.
float CameraFollow::CameraHalfWidth() const {
    Camera* main = Camera::main(scene());
    if (!main) return 0;
    const Vec2 screen = Camera::ScreenSize();
    return main->orthographicSize * screen.x / screen.y;
}

// Only records the wish; DoFollowPlayer eases the size toward it. After ZoomOut the size eases
// back to maxSize, or to minSize if the idle zoom is due.
void CameraFollow::ZoomIn(float value) {
    ZoomSize = value;
    isZooming = true;
}

void CameraFollow::ZoomOut() {
    isZooming = false;
}

void CameraFollow::DoFollowPlayer() {
    if (!isFollowing_) return;
    IPlayer* player = FindPlayer();
    Vec2 boxMin, boxMax;
    if (!player || !player->FocusBounds(boxMin, boxMax)) return;
    const float dt = Time::deltaTime();

    focusArea.Update(boxMin, boxMax);
    // Has to come after the push and before the centre is read below, or the new floor would reach
    // the view one step late.
    if (settleOnGround && player->IsGrounded()) focusArea.SettleOn(boxMin.y);
    const float focusX = focusArea.centre.x;
    const float focusY = focusArea.centre.y + verticalOffset;

    if (focusArea.velocity.x != 0) {
        lookAheadDirX = Mathf::Sign(focusArea.velocity.x);
        const float full = lookAheadDirX * lookAheadDstX;
        const float inputX = player->MoveInputX();
        // Moving by input the way the area is pushed aims for the full look-ahead at once.
        // Otherwise, say when something else carries the player, the target goes only a quarter of
        // the way: from 2 with a full distance of 4 it becomes 2.5.
        if (inputX != 0 && Mathf::Sign(inputX) == Mathf::Sign(focusArea.velocity.x))
            targetLookAheadX = full;
        else
            targetLookAheadX = currentLookAheadX + (full - currentLookAheadX) * kCreepShare;
    } else if ((player->IsFacingRight() && currentLookAheadX >= 0) ||
               (!player->IsFacingRight() && currentLookAheadX < 0)) {
        // The area did not move, but the player still faces the side the view leads to, so the
        // lead keeps growing. After a turn neither branch runs and the old target stays until the
        // area is pushed. Before the first push lookAheadDirX is 0, so no lead builds up.
        const float full = lookAheadDirX * lookAheadDstX;
        targetLookAheadX = currentLookAheadX + (full - currentLookAheadX) * kCreepShare;
    }

    Camera* cam = camera.Get();
    float size = cam ? cam->orthographicSize : maxSize;
    // A zoom zone wins over the idle zoom, and the normal size is the fallback. At speed 10 and a
    // 0.02 s frame the idle zoom closes 0.2 of the gap and the return 0.6.
    float target = maxSize;
    float rate = speed * dt * kReturnRate;
    if (isZooming) {
        target = ZoomSize;
        rate = zoomSpeed * dt;
    } else if (timeCounting >= timeDelay && allowAutoZoomIn) {
        target = minSize;
        rate = speed * dt;
    }
    // The clamp keeps a long frame from carrying the size past its target.
    size = size + (target - size) * Mathf::Clamp01(rate);
    if (cam) cam->orthographicSize = size;

    // SmoothDamp keeps its speed in smoothLookVelocityX between steps, as it does below in
    // smoothVelocityY, so neither may be shared or reset in passing.
    currentLookAheadX =
        Mathf::SmoothDamp(currentLookAheadX, targetLookAheadX, smoothLookVelocityX, lookSmoothTimeX, dt);
    const Vec2 current = transform().position();
    float y = Mathf::SmoothDamp(current.y, focusY, smoothVelocityY, verticalSmoothTime, dt);
    float x = focusX + currentLookAheadX;

    // Uses the size just eased, since the reach grows with the view. When shakes end, a margin of
    // 0.4 drops to 0.39 after a 0.02 s frame.
    shakeMargin_ = std::max(ShakeReach(size), shakeMargin_ - kShakeMarginFall * dt);
    Vec2 at = Clamped({x, y}, size, shakeMargin_);
    // Put back after the clamp, so with followY off the vertical limits do not move the camera
    // either.
    if (!followY) at.y = current.y;
    transform().SetPosition(at);
}

float CameraFollow::ShakeReach(float size) const {
    // A shake swings the picture by up to Size x kSizeToPicture of its height on each axis
    // (the pass's offset), and overlapping shakes add up.
    float share = 0;
    // Shakes that are disabled or about to be destroyed no longer count. The absolute value stops
    // a negative Size from cancelling another shake.
    for (const CameraPlay_Shake* shake : gameObject().GetComponents<CameraPlay_Shake>())
        if (shake->isActiveAndEnabled() && !shake->IsBeingDestroyed())
            share += std::abs(shake->Size) * CameraPlay_Shake::kSizeToPicture;
    // The visible height is twice the orthographic size: a total share of 0.02 at size 5 gives 0.2
    // units.
    return share * 2 * size;
}

Vec2 CameraFollow::Clamped(Vec2 at, float size, float margin) const {
    const Vec2 screen = Camera::ScreenSize();
    // With limits -6..1000, size 5, a 16:9 screen and no margin, halfW is about 8.89, so x stays
    // between 2.89 and 991.11.
    const float halfW = size * screen.x / screen.y + margin;
    const float halfH = size + margin;
    // The lower bound wins: a level narrower than the view shows its left (or bottom) edge.
    if (at.x < _min.x + halfW)
        at.x = _min.x + halfW;
    else if (at.x > _max.x - halfW)
        at.x = _max.x - halfW;
    if (at.y < _min.y + halfH)
        at.y = _min.y + halfH;
    else if (at.y > _max.y - halfH)
        at.y = _max.y - halfH;
    return at;
}

}  // namespace ms
