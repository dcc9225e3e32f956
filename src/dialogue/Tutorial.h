#pragma once
// The tutorial picture of a level: Open shows a picture on the panel and stops the game's
// time (the scaled clock, physics and routines stand still) until Close, which gives back
// the time scale that ran before. Closed by the panel's button (a tap or click), Enter,
// Escape, or the gamepad's east button or Start; never by the jump or move keys, which
// would otherwise reach the hero the moment time runs again.
//
// Trace: "tutorial" is true while a picture shows.
#include "platform/audio/Audio.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Component.h"

namespace ms {

class Image;

class Tutorial : public Component {
    MS_COMPONENT(Tutorial, Component)
  public:
    static inline Handle<Tutorial> Instance;
    Handle<Image> ImageTut;
    Handle<GameObject> Panel;
    AudioClipRef sound;

    void Open(const SpriteAsset& image);
    void Close();
    bool isOpen() const { return open_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<Tutorial>& t);

  private:
    bool open_ = false;
    float resumeScale_ = 1;
    int openFrame_ = -1;
    int traceId_ = 0;
};

}  // namespace ms
