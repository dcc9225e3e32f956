#pragma once
// Dresses the level scene in the look of the level's world. The map's property `world`
// (1 Moon Meadow, 2 Glowcap Hollow, 3 Frostspire Citadel) picks the picture of every sprite
// under `sky` and under `hills` (the parallax layers keep their own motion) and the level
// music. World 1 is the scene as it is written: its entries name the scene's own pictures,
// and its empty music leaves GameManager's choice by level number alone. A map without the
// property is world 1; a world with no entry here is said once in the log and shown as world 1.
//
// Everything is set on the first frame, before anything is drawn and well before play
// starts the music (GameManager.StartGame).
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ms {

class GameObject;

class WorldLook : public Component {
    MS_COMPONENT(WorldLook, Component)
  public:
    Handle<GameObject> sky;              // the far layer's sprites are its children
    Handle<GameObject> hills;            // the middle layer's
    std::vector<std::string> skyImages;  // per world, world 1 first; empty leaves the picture
    std::vector<std::string> hillsImages;
    std::vector<AudioClipRef> musics;  // per world; empty keeps the scene's level music

    // The world whose look the level wears (1 until the first frame).
    int world() const { return world_; }

    void Start() override;
    static void Reflect(TypeBuilder<WorldLook>& t);

  private:
    int ReadWorld();
    int world_ = 1;
};

}  // namespace ms
