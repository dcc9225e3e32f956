/*
 * Keeps inactive copies of templates ready and lends them out in rotation. Start fills the pool
 * through AddCopies; the static requests reach the pool through Require, which logs an error when
 * there is none, and pass the work to a private method. Two maps share the template's identity as
 * their key, one for the copies and one for the index of the next copy, so entries must be added
 * and erased in both together.
 */
#include "core/SpawnSystemHelper.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(SpawnSystemHelper)

namespace {
// Where copies wait: out of sight above the level.
constexpr Vec2 kPoolPosition{0, 100};
}  // namespace

void SpawnSystemHelper::Reflect(TypeBuilder<SpawnSystemHelper>& t) {
    t.Field("objectsToPreload", &SpawnSystemHelper::objectsToPreload)
        .Field("objectsToPreloadTimes", &SpawnSystemHelper::objectsToPreloadTimes)
        .Range(0, 1024)
        .Field("hideObjectsInHierarchy", &SpawnSystemHelper::hideObjectsInHierarchy)
        .Field("allObjectsLoaded", &SpawnSystemHelper::allObjectsLoaded);
}

void SpawnSystemHelper::Awake() {
    if (instance && instance.Get() != this)
        Log::Warning("CFX_SpawnSystem: There should only be one instance of CFX_SpawnSystem per Scene!");
    // The newest pool takes over even after the warning, and the static calls then no longer reach
    // the older one.
    instance = this;
}

void SpawnSystemHelper::Start() {
    allObjectsLoaded = false;
    for (size_t i = 0; i < objectsToPreload.size(); ++i) {
        if (!objectsToPreload[i]) continue;
        // A missing count is taken as 0. The template still gets an entry in both maps, but an
        // empty one, so asking for a copy logs an error and returns null.
        const int times = i < objectsToPreloadTimes.size() ? objectsToPreloadTimes[i] : 0;
        if (i >= objectsToPreloadTimes.size())
            Log::Warning(LogPrefix() + ": objectsToPreload[" + std::to_string(i) +
                         "] has no count in objectsToPreloadTimes; no copies made");
        AddCopies(objectsToPreload[i], times);
    }
    allObjectsLoaded = true;
}

std::string SpawnSystemHelper::TemplateName(const PrefabRef& sourceObj) {
    // A prefab is named by its root object, as a template object is by its own name.
    if (sourceObj.prefab) {
        const auto& root = sourceObj.prefab->root();
        if (root.contains("name") && root["name"].is_string()) return root["name"].get<std::string>();
    }
    return sourceObj.describe();
}

void SpawnSystemHelper::AddCopies(const PrefabRef& sourceObj, int count) {
    const int id = sourceObj.identity();
    // The first call creates the entry and later ones find it again, so a further preload appends
    // to the same copies, and try_emplace leaves the cursor where it is.
    auto& copies = instantiatedObjects[id];
    poolCursors.try_emplace(id, 0);
    float rotation = 0;
    if (sourceObj.prefab) {
        const auto& root = sourceObj.prefab->root();
        if (root.contains("rotation") && root["rotation"].is_number())
            rotation = root["rotation"].get<float>();
    } else if (GameObject* o = sourceObj.object.Get()) {
        rotation = o->transform().rotation();
    }
    // A negative count is raised to 0 here, since the cast to size_t would turn it into a huge
    // reservation.
    copies.reserve(copies.size() + static_cast<size_t>(std::max(count, 0)));
    for (int n = 0; n < count; ++n) {
        GameObject* copy = Instantiate(scene(), sourceObj, kPoolPosition, rotation);
        if (!copy) return;
        copy->SetActive(false);
        copies.push_back(copy);
    }
}

SpawnSystemHelper* SpawnSystemHelper::Require(const char* operation) {
    SpawnSystemHelper* pool = instance.Get();
    if (!pool) Log::Error(std::string("SpawnSystemHelper.") + operation + ": there is no pool in the scene");
    return pool;
}

GameObject* SpawnSystemHelper::GetNextObject(const PrefabRef& sourceObj, bool activateObject) {
    SpawnSystemHelper* pool = Require("GetNextObject");
    return pool ? pool->NextCopy(sourceObj, activateObject) : nullptr;
}

GameObject* SpawnSystemHelper::NextCopy(const PrefabRef& sourceObj, bool activateObject) {
    const int id = sourceObj.identity();
    auto it = instantiatedObjects.find(id);
    // The empty test covers a template preloaded with a count of 0; without it the index below
    // would read from an empty vector.
    if (it == instantiatedObjects.end() || it->second.empty()) {
        Log::Error("[CFX_SpawnSystem.GetNextPoolObject()] Object hasn't been preloaded: " +
                   TemplateName(sourceObj) + " (ID:" + std::to_string(id) + ")");
        return nullptr;
    }
    int& cursor = poolCursors[id];
    const int index = cursor;
    // With 3 copies the index runs 0, 1, 2, 0. It moves on before the handle is checked, so a
    // destroyed copy gives null for its turn and does not block the rotation.
    if (++cursor >= static_cast<int>(it->second.size())) cursor = 0;
    GameObject* copy = it->second[static_cast<size_t>(index)].Get();
    if (copy && activateObject) copy->SetActive(true);
    return copy;
}

void SpawnSystemHelper::PreloadObject(const PrefabRef& sourceObj, int poolSize) {
    if (SpawnSystemHelper* pool = Require("PreloadObject")) pool->AddCopies(sourceObj, poolSize);
}

void SpawnSystemHelper::UnloadObjects(const PrefabRef& sourceObj) {
    if (SpawnSystemHelper* pool = Require("UnloadObjects")) pool->Unload(sourceObj);
}

void SpawnSystemHelper::Unload(const PrefabRef& sourceObj) {
    const int id = sourceObj.identity();
    auto it = instantiatedObjects.find(id);
    if (it == instantiatedObjects.end()) {
        Log::Warning("[CFX_SpawnSystem.removeObjectsFromPool()] There aren't any preloaded object for: " +
                     TemplateName(sourceObj) + " (ID:" + std::to_string(id) + ")");
        return;
    }
    for (auto c = it->second.rbegin(); c != it->second.rend(); ++c)
        if (GameObject* o = c->Get()) scene().Destroy(o);
    // The cursor is erased with the copies: left behind, it could point past the end of a smaller
    // set preloaded later.
    instantiatedObjects.erase(it);
    poolCursors.erase(id);
}

bool SpawnSystemHelper::AllObjectsLoaded() {
    const SpawnSystemHelper* pool = instance.Get();
    return pool && pool->allObjectsLoaded;
}

}  // namespace ms
