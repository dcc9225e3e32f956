#pragma once
// Platforms that appear in turn. Every `showTime` seconds the next platform of the list
// appears (after the last comes the first again) with `sound` on `ASource`, and only it
// and the one before it are present: two neighbours at a time, so the hero always has
// the last one to stand on while the next appears. With a single platform it simply stays.
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"

namespace ms {

class AudioSource;

class ShowHidePlatformer : public Component {
    MS_COMPONENT(ShowHidePlatformer, Component)
  public:
    AudioClipRef sound;
    std::vector<Handle<GameObject>> platformers;
    float showTime = 1;
    float timer = 0;
    int current = 0;
    Handle<AudioSource> ASource;

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<ShowHidePlatformer>& t);

  private:
    void Show(int index);
};

}  // namespace ms
