#pragma once
// The looping sound of an object that is heard only near the level's player, shared by the
// components that decide when it may sound. It owns a looping source on the owner's object
// and sets its volume on each check; the loop plays (and holds a mixer channel) only while
// it is audible, and starts again from its beginning when it becomes audible again. It does
// not follow the effects switch.
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace ms {

class NearPlayerLoop {
  public:
    // Adds the source to the owner's object, `clip` looping at volume 0, not yet playing.
    void Start(Component& owner, const AudioClipRef& clip);
    AudioSource* source() const { return source_.Get(); }
    // volume := `volume` when `audible` and the player is closer to `position` than
    // `distance` (world units, in the plane), else 0. Without a player it stays silent, with
    // one info line naming the owner.
    void Check(const Component& owner, Vec2 position, bool audible, float volume, float distance);

  private:
    Handle<AudioSource> source_;
    bool warnedNoPlayer_ = false;
};

}  // namespace ms
