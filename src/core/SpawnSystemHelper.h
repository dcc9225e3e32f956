#pragma once
// The level's object pool. On its first frame it makes, for each listed template, the
// given number of inactive copies; GetNextObject hands them out in a fixed rotation,
// whether or not the previous user is done with a copy (the oldest shown copy is taken
// over), so the pool sizes in the level data must cover the most copies shown at once.
// Copies are never destroyed during play, only deactivated and reused, so nothing is
// made or freed in the steady-state frame.
//
// Templates are told apart by their identity (PrefabRef::identity(), stable per template).
#include <unordered_map>
#include <vector>

#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"

namespace ms {

class SpawnSystemHelper : public Component {
    MS_COMPONENT(SpawnSystemHelper, Component)
  public:
    static inline Handle<SpawnSystemHelper> instance;

    std::vector<PrefabRef> objectsToPreload;
    std::vector<int> objectsToPreloadTimes;  // copies of the template at the same index
    bool hideObjectsInHierarchy = false;     // an editor-only flag; kept for the data
    bool allObjectsLoaded = false;
    std::unordered_map<int, std::vector<Handle<GameObject>>> instantiatedObjects;
    std::unordered_map<int, int> poolCursors;  // the copy handed out next

    // The next copy of `sourceObj`, activated first when `activateObject` (callers that
    // set a copy up before showing it pass false). Null, with an error line, for a
    // template that was never preloaded. The pointer is valid for this frame only.
    static GameObject* GetNextObject(const PrefabRef& sourceObj, bool activateObject = true);
    // Adds `poolSize` copies of `sourceObj` to the pool.
    static void PreloadObject(const PrefabRef& sourceObj, int poolSize = 1);
    // Destroys every copy of `sourceObj` and forgets it.
    static void UnloadObjects(const PrefabRef& sourceObj);
    static bool AllObjectsLoaded();

    void Awake() override;
    void Start() override;
    static void Reflect(TypeBuilder<SpawnSystemHelper>& t);

  private:
    static SpawnSystemHelper* Require(const char* operation);
    static std::string TemplateName(const PrefabRef& sourceObj);
    void AddCopies(const PrefabRef& sourceObj, int count);
    GameObject* NextCopy(const PrefabRef& sourceObj, bool activateObject);
    void Unload(const PrefabRef& sourceObj);
};

}  // namespace ms
