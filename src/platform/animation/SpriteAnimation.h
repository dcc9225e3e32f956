#pragma once
// A single clip played on its object, for effects (dust, sparks, explosions): it starts
// over each time the object becomes active, which is how pooled effects are reused, and
// at the end of a one-shot clip does its `endAction`. Events of the clip fire as in the
// Animator (SendMessage to the object's components, once per pass).
//
// The clip is written as in a controller, e.g.
//   "clip": {"sprites": "art/effects/effects.sprites.json", "entry": "effects/hit_spark"}
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class SpriteRenderer;

// A clip held by a component field: the parsed clip and the JSON it came from (copies of
// live objects are made through the JSON of their fields).
struct ClipRef {
    std::shared_ptr<const nlohmann::json> source;  // null: no clip written
    std::shared_ptr<const AnimationClip> clip;
    bool operator==(const ClipRef& o) const;  // same JSON source
};

template <>
struct FieldCodec<ClipRef> {
    static constexpr const char* name = "animation clip (see docs/data-formats.md)";
    static bool Load(const json& j, ClipRef& v, LoadContext& ctx);
    static void Save(const ClipRef& v, json& out, SaveContext&);
};

enum class SpriteAnimationEnd {
    Stay,        // keep showing the last frame
    Hide,        // show nothing (the object stays active)
    Deactivate,  // deactivate the object (back to its pool)
    Destroy,     // destroy the object
};

class SpriteAnimation : public Component {
    MS_COMPONENT(SpriteAnimation, Component)
  public:
    ClipRef clip;
    float speed = 1;
    SpriteAnimationEnd endAction = SpriteAnimationEnd::Deactivate;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // The renderer whose sprite the clip sets; empty: the SpriteRenderer on this object.
    Handle<SpriteRenderer> spriteRenderer;

    // Starts the clip over from its first frame.
    void Play();
    bool isPlaying() const { return playing_; }

    void OnEnable() override;
    void Update() override;
    static void Reflect(TypeBuilder<SpriteAnimation>& t);

  private:
    bool Fire(const AnimationEvent& e);

    ClipPlayer player_;
    bool playing_ = false;
    bool entryEventsPending_ = false;
    int starts_ = 0;  // changes on every Play, so events stop when one restarts the clip
    std::set<std::string, std::less<>> reportedReceivers_;
};

}  // namespace ms
