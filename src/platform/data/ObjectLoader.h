#pragma once
// Builds scene objects from their JSON description (scenes, prefabs, copies) and writes
// live objects back to it. The format is in docs/data-formats.md. Errors are logged with
// the file, the object path and the field; the rest of the file still loads.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace ms {

class GameObject;
class Scene;
class Transform;
class LoadContext;

class ObjectLoader {
  public:
    // One object (with its children) under `parent`. Call inside Scene::BeginBatch/EndBatch
    // (Instantiate and LoadScene do) so nothing wakes before the tree is complete.
    // References resolve against the tree's own root.
    static GameObject* BuildTree(Scene& scene, const nlohmann::json& object, const std::string& file,
                                 Transform* parent);
    // The objects of a scene file {"objects": [...]}; returns false when the file could
    // not be read at all.
    static bool LoadSceneFile(Scene& scene, const std::filesystem::path& file);
    static bool LoadSceneJson(Scene& scene, const nlohmann::json& sceneJson, const std::string& file);

    // The tree under `root` as data; references inside it become paths from `root`.
    static nlohmann::json SaveTree(const GameObject& root);

    // Field values by name onto the components of `object`: {"Type": {"field": v}} for a
    // given component, or {"field": v} for the first component that has such a field.
    static void ApplyOverrides(GameObject& object, const nlohmann::json& overrides, LoadContext& ctx);

    static std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file);
};

}  // namespace ms
