#pragma once
// Builds the numbered level into a level scene when the scene is created: the resource
// "LevelMap/Final Level/Level Map " + GlobalValue::levelPlaying, spawned at the origin.
// That happens only when the game was started from the boot scene (a DefaultValue
// exists); a level scene opened on its own spawns `testLevelMap` instead, and a scene that
// already holds a level (it has a LevelMapType) is left as it is.
//
// Place it before GameManager in the scene data: GameManager looks for the player when it
// is created, and the player usually comes with the level.
#include <string>

#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"

namespace ms {

class LevelManager : public Component {
    MS_COMPONENT(LevelManager, Component)
  public:
    static inline Handle<LevelManager> Instance;
    static constexpr const char* kLevelResourcePrefix = "LevelMap/Final Level/Level Map ";

    PrefabRef testLevelMap;    // the level used when the scene is opened on its own
    Handle<Component> Camera;  // the scene's follow camera, found on the first frame

    // The resource name of a numbered level.
    static std::string LevelResourceName(int level);
    // The level object spawned by this manager, if any.
    GameObject* spawnedLevel() const { return spawned_.Get(); }

    void Awake() override;
    void Start() override;
    static void Reflect(TypeBuilder<LevelManager>& t);

  private:
    Handle<GameObject> spawned_;
};

}  // namespace ms
