#pragma once
// Plays one AnimationClip on a scene object: keeps the playback time, shows the frame of
// that time on a sprite renderer and applies the clip's curves to the object or its
// children. The Animator (state machine) and SpriteAnimation (one-shot effects) share it.
//
// Curve targets are looked up by path when a clip starts and kept as handles, so a child
// destroyed meanwhile is skipped. Update changes the pose; nothing here draws.
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Handle.h"

namespace ms {

class GameObject;
class SpriteRenderer;
class Graphic;
class RectTransform;
class CanvasGroup;

class ClipPlayer {
  public:
    // Starts `clip` (which must outlive the playback) at playback time 0 on `root`.
    void Start(GameObject& root, const AnimationClip* clip);
    void Stop() { clip_ = nullptr; }

    const AnimationClip* clip() const { return clip_; }
    double time() const { return time_; }
    // Moves the playback time by `dt` seconds and answers the time before, so the caller
    // can fire the events in between. The time runs on past the end of a one-shot clip,
    // which keeps showing its last pose.
    double Advance(double dt);
    // A one-shot clip that reached its end.
    bool finished() const { return clip_ && !clip_->loop && time_ >= clip_->length(); }

    // Shows the frame of the current time on `renderer` (may be null) and applies curves.
    void Apply(SpriteRenderer* renderer);

  private:
    struct Binding {
        Handle<GameObject> object;
        Handle<SpriteRenderer> sprite;
        Handle<Graphic> graphic;
        Handle<RectTransform> rect;
        Handle<CanvasGroup> group;
    };
    // A UI element's size before any scale curve touched it; kept across clips so that
    // an interrupted pop-up does not shrink the element for good.
    struct BaseSize {
        Handle<RectTransform> rect;
        Vec2 size;
    };
    Vec2 BaseSizeOf(RectTransform& rect);

    const AnimationClip* clip_ = nullptr;
    double time_ = 0;
    std::vector<Binding> bindings_;  // one per curve of the clip
    std::vector<BaseSize> baseSizes_;
};

}  // namespace ms
