/*
 * Plays one clip on a sprite renderer and carries out the end action once the player reports it
 * finished. A clip field is parsed when it loads and keeps its JSON beside the result, which
 * saving and comparing go by. OnEnable calls Play, which shows the first frame at once; each
 * Update then fires the events passed, applies the new frame and checks for the end. Event
 * receivers run in the middle of Update and may restart, disable or destroy the object, so Update
 * checks for that before it goes on.
 */
#include "platform/animation/SpriteAnimation.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

MS_ENUM_NAMES(ms::SpriteAnimationEnd, "Stay", "Hide", "Deactivate", "Destroy")

namespace ms {

bool FieldCodec<ClipRef>::Load(const json& j, ClipRef& v, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return true;
    }
    if (!j.is_object()) return false;
    ClipSource source;
    source.file = ctx.file;
    source.where = ctx.Where();
    v.source = std::make_shared<const json>(j);
    // A clip that cannot be parsed still counts as loaded: its JSON stays in source and can be
    // saved back, while clip is null and Play then leaves playing_ false.
    if (auto c = AnimationClip::FromJson(j, source))
        v.clip = std::make_shared<const AnimationClip>(std::move(*c));
    else
        v.clip.reset();  // the reader said what was wrong
    return true;
}

void FieldCodec<ClipRef>::Save(const ClipRef& v, json& out, SaveContext&) {
    if (v.source) out = *v.source;
}

bool ClipRef::operator==(const ClipRef& o) const {
    // Stands for a missing source, so two empty refs are equal. The JSON values are compared, not
    // the pointers, so refs loaded separately from equal JSON match.
    static const json kNone;
    return (source ? *source : kNone) == (o.source ? *o.source : kNone);
}

MS_REGISTER_COMPONENT(SpriteAnimation)

void SpriteAnimation::Reflect(TypeBuilder<SpriteAnimation>& t) {
    t.Field("clip", &SpriteAnimation::clip)
        .Field("speed", &SpriteAnimation::speed)
        .Field("endAction", &SpriteAnimation::endAction)
        .Field("updateMode", &SpriteAnimation::updateMode)
        .Field("spriteRenderer", &SpriteAnimation::spriteRenderer);
    t.Method("Play", &SpriteAnimation::Play);
}

void SpriteAnimation::OnEnable() {
    Play();
}

void SpriteAnimation::Play() {
    if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
    ++starts_;
    playing_ = clip.clip != nullptr;
    player_.Start(gameObject(), clip.clip.get());
    // Events at time 0 wait for the update: Play may come while the object is still waking.
    entryEventsPending_ = playing_;
    if (playing_) player_.Apply(spriteRenderer.Get());
}

bool SpriteAnimation::Fire(const AnimationEvent& e) {
    // The insert runs only when no component took the message, so each function name is warned
    // about once per component and not on every pass.
    if (gameObject().SendMessage(e.function, e.arg) == 0 && reportedReceivers_.insert(e.function).second)
        Log::Warning(LogPrefix() + ": event '" + e.function +
                     "' reached no component (nothing has an operation of that name)");
    // False tells Update to stop: the receiver has disabled or destroyed this component or its
    // object.
    return isActiveAndEnabled() && !IsBeingDestroyed() && !gameObject().IsBeingDestroyed();
}

void SpriteAnimation::Update() {
    if (!playing_) return;
    const int started = starts_;
    if (entryEventsPending_) {
        // Cleared before the events fire, because a receiver that calls Play sets it again for the
        // new start; clearing it afterwards would lose that start's events.
        entryEventsPending_ = false;
        // Breaking at the first event later than 0 relies on the list being in time order.
        for (const AnimationEvent& e : clip.clip->events)
            if (e.time > 0 || !Fire(e) || started != starts_) break;
        if (started != starts_ || !isActiveAndEnabled() || IsBeingDestroyed()) return;
    }
    const float frameTime =
        updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    const double before = player_.Advance(static_cast<double>(frameTime) * speed);
    bool on = true;
    clip.clip->ForEachEventBetween(before, player_.time(), [&](const AnimationEvent& e) {
        on = Fire(e) && started == starts_;
        return on;
    });
    if (!on || started != starts_) return;
    player_.Apply(spriteRenderer.Get());
    if (!player_.finished()) return;
    // Cleared before the end action, so the action runs once per start. After Stay or Hide the
    // object goes on updating, and Update returns at its first line until Play is called again.
    playing_ = false;
    switch (endAction) {
        case SpriteAnimationEnd::Stay:
            break;
        case SpriteAnimationEnd::Hide:
            if (SpriteRenderer* r = spriteRenderer.Get()) r->sprite = {};
            break;
        case SpriteAnimationEnd::Deactivate:
            gameObject().SetActive(false);
            break;
        case SpriteAnimationEnd::Destroy:
            scene().Destroy(&gameObject());
            break;
    }
}

}  // namespace ms
