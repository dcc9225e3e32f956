#pragma once
// The level camera: keeps the player inside a focus area (a box standing on the player's
// feet that the player pushes along), looks ahead in the direction of travel, smooths the
// height, zooms in slowly while the player stands idle, zooms to a fixed size inside zoom
// zones, and never shows anything outside the level limits `_min`..`_max`. Those limits
// are also the player's side walls and death line; other components move them (arenas,
// look points).
//
// During play the player sets `manualControl` on its first frame and calls
// DoFollowPlayer itself right after moving its motor, so the camera always follows the
// position of the same frame. While `isFollowing` is false (another component drives the
// camera) nothing is updated at all; when following resumes the focus area jumps to hold
// the player again and the height is smoothed from wherever the camera was left.
//
// Sizes are orthographic sizes: half the visible height in world units; the visible half
// width is size x screen width / screen height.
//
// Two additions to the plain focus-area camera, both there so a level reads calmly:
// - `settleOnGround`: while the player stands on something, the area's bottom is brought
//   to its feet. A focus area tall enough to hold a jump in place would otherwise never
//   notice a landing on a ledge lower than its own height, and the hero would stay high
//   in the view; with it the view rises to the new floor, eased by `verticalSmoothTime`.
// - The clamp keeps the shaken picture inside the limits: while screen shakes run on the
//   camera, the view keeps their reach (the sum of their swings, in world units) away
//   from every limit, so a shake never shows the empty world beyond the level. The reach
//   comes at once and goes back gently (kShakeMarginFall units per second), so neither
//   the start nor the end of a shake moves the view by a step.
// On its first frame the camera stands where its first follow step would put it (no
// glide in from wherever the scene placed it), so a level opens on the hero.
//
// Trace: "camera" {x, y, size}: the camera's centre (world units, without the shake) and
// its orthographic size.
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ms {

class Camera;
class IPlayer;

class CameraFollow : public Component {
    MS_COMPONENT(CameraFollow, Component)
  public:
    // The latest created level camera.
    static inline Handle<CameraFollow> Instance;
    static constexpr float kCameraZ = -10;  // kept for the record: the world has no depth

    struct FocusArea {
        Vec2 centre;
        Vec2 velocity;  // the shift of the last update
        float left = 0;
        float right = 0;
        float top = 0;
        float bottom = 0;

        FocusArea() = default;
        // The area stands on the box's feet: centred on the box in x, from its bottom up.
        FocusArea(Vec2 boxMin, Vec2 boxMax, Vec2 size);
        void Update(Vec2 boxMin, Vec2 boxMax);
        // Moves the area up or down so its bottom is at `feetY`; the move adds to velocity.y.
        void SettleOn(float feetY);
    };

    bool followY = false;
    float limitLeft = -6;
    float limitRight = 1000;
    float limitDown = -3;
    float limitUp = 1000;
    float verticalOffset = 0;
    float lookAheadDstX = 0;
    float lookSmoothTimeX = 0;
    float verticalSmoothTime = 0;
    Vec2 focusAreaSize;
    Vec2 _min;  // live lower-left limit (x left, y bottom)
    Vec2 _max;  // live upper-right limit
    FocusArea focusArea;
    float currentLookAheadX = 0;
    float targetLookAheadX = 0;
    float lookAheadDirX = 0;
    float smoothLookVelocityX = 0;
    float smoothVelocityY = 0;
    bool allowAutoZoomIn = false;
    float timeDelay = 3;    // idle seconds before the idle zoom starts
    float speed = 10;       // rate of the idle zoom, per second
    float minPercent = 80;  // idle zoom size, percent of the starting size
    float maxSize = 0;
    float minSize = 0;
    float timeCounting = 0;
    float zoomSpeed = 1;  // rate of the zoom-zone zoom, per second
    bool isZooming = false;
    float ZoomSize = 0;
    Handle<Camera> camera;
    bool manualControl = false;
    bool settleOnGround = false;  // see the top of the file

    // The view keeps no more than this far from the limits after a shake, per second.
    static constexpr float kShakeMarginFall = 0.5f;

    bool isFollowing() const { return isFollowing_; }
    void SetIsFollowing(bool following) { isFollowing_ = following; }
    // Visible half width of the scene's main camera.
    float CameraHalfWidth() const;

    // One follow step.
    void DoFollowPlayer();
    void ZoomIn(float value);
    void ZoomOut();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<CameraFollow>& t);

  private:
    IPlayer* FindPlayer() const;
    // How far the shakes running on the camera move the picture at most, world units.
    float ShakeReach(float size) const;
    // x and y kept inside the limits for a view of orthographic size `size`, `margin`
    // further in on every side.
    Vec2 Clamped(Vec2 at, float size, float margin) const;

    bool isFollowing_ = false;
    float shakeMargin_ = 0;
    int traceId_ = 0;
    mutable Handle<Component> player_;  // implements IPlayer
};

}  // namespace ms
