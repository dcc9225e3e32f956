/*
 * Plays a clip in three steps: Start binds its curves to scene objects, Advance moves the clock
 * and Apply writes the pose of that moment. Advance changes nothing visible, so a caller has to
 * follow it with Apply. The bindings run parallel to the clip's curves, while the remembered sizes
 * of UI elements outlast a change of clip.
 */
#include "platform/animation/ClipPlayer.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace ms {

void ClipPlayer::Start(GameObject& root, const AnimationClip* clip) {
    clip_ = clip;
    time_ = 0;
    bindings_.clear();
    if (!clip) return;
    for (const AnimationCurve& curve : clip->curves) {
        Binding b;
        GameObject* target = &root;
        // An empty path means the root itself; a path that finds no child leaves the target null.
        if (!curve.path.empty()) {
            Transform* t = root.transform().Find(curve.path);
            target = t ? &t->gameObject() : nullptr;
        }
        if (target) {
            b.object = target;
            b.sprite = target->GetComponent<SpriteRenderer>();
            b.graphic = target->GetComponent<Graphic>();
            b.rect = target->GetComponent<RectTransform>();
            b.group = target->GetComponent<CanvasGroup>();
        }
        // Pushed even without a target, since Apply pairs bindings_[i] with curves[i]; leaving one
        // out would shift the later curves onto the wrong objects.
        bindings_.push_back(b);
    }
}

double ClipPlayer::Advance(double dt) {
    const double before = time_;
    if (!clip_) return before;
    // Not held at the end: the state machine reads passes beyond the first (exit times
    // above 1), and the clip itself holds its last pose.
    if (dt > 0) time_ += dt;
    return before;
}

// The first call for a rect records its current size and later calls return that record. An
// element 100 wide scaled by 0.5 becomes 50 wide, and the next clip still scales from 100.
Vec2 ClipPlayer::BaseSizeOf(RectTransform& rect) {
    for (const BaseSize& b : baseSizes_)
        if (b.rect == &rect) return b.size;
    baseSizes_.push_back({&rect, rect.size});
    return rect.size;
}

void ClipPlayer::Apply(SpriteRenderer* renderer) {
    if (!clip_) return;
    const int frame = clip_->FrameAt(time_);
    if (renderer && frame >= 0) {
        const SpriteAsset& s = clip_->frames[static_cast<size_t>(frame)];
        if (!(renderer->sprite == s)) renderer->sprite = s;
    }
    const float t = static_cast<float>(clip_->ClipTime(time_));
    for (size_t i = 0; i < clip_->curves.size() && i < bindings_.size(); ++i) {
        const AnimationCurve& curve = clip_->curves[i];
        Binding& b = bindings_[i];
        GameObject* o = b.object.Get();
        if (!o) continue;
        const std::array<float, 4> v = curve.Evaluate(t);
        switch (curve.property) {
            case CurveProperty::Position:
                if (RectTransform* r = b.rect.Get())
                    r->anchoredPosition = {v[0], v[1]};
                else
                    o->transform().SetLocalPosition({v[0], v[1]});
                break;
            case CurveProperty::Scale:
                // The factors multiply the remembered size, not the current one, or the scale
                // would compound from frame to frame.
                if (RectTransform* r = b.rect.Get()) {
                    const Vec2 base = BaseSizeOf(*r);
                    r->size = {base.x * v[0], base.y * v[1]};
                } else {
                    o->transform().SetLocalScale({v[0], v[1]});
                }
                break;
            case CurveProperty::Rotation:
                o->transform().SetLocalRotation(v[0]);
                break;
            case CurveProperty::Color:
                // This writes alpha too, so if an Alpha curve drives the same colour, the later of
                // the two curves wins.
                if (SpriteRenderer* s = b.sprite.Get()) s->color = {v[0], v[1], v[2], v[3]};
                if (Graphic* g = b.graphic.Get()) g->color = {v[0], v[1], v[2], v[3]};
                break;
            case CurveProperty::Alpha:
                if (CanvasGroup* g = b.group.Get()) {
                    g->alpha = v[0];
                } else {
                    if (SpriteRenderer* s = b.sprite.Get()) s->color.a = v[0];
                    if (Graphic* g = b.graphic.Get()) g->color.a = v[0];
                }
                break;
        }
    }
}

}  // namespace ms
