#pragma once
// A spawn template: an object tree described in data (a prefab file, or a level built
// from a Tiled map), copied into a scene by Instantiate. Its identity is a hash of its
// path, so it is the same in every run and saved progress may store it.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/math/Vec2.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Reflect.h"

namespace ms {

class GameObject;
class Scene;
class Transform;

class Prefab {
  public:
    Prefab(std::string path, nlohmann::json root);
    ~Prefab();

    const std::string& path() const { return path_; }
    const nlohmann::json& root() const { return *root_; }
    int identity() const { return identity_; }

    static int IdentityOf(std::string_view path);

  private:
    std::string path_;
    std::unique_ptr<const nlohmann::json> root_;  // never null
    int identity_;
};

// A field that names a spawn template: a prefab asset ("prefabs/Coin.json") or an object
// of the same file ({"ref": "Templates/Coin"}) to be copied.
struct PrefabRef {
    std::shared_ptr<const Prefab> prefab;
    Handle<GameObject> object;

    bool IsSet() const { return prefab || object; }
    explicit operator bool() const { return IsSet(); }
    int identity() const;
    std::string describe() const;
    bool operator==(const PrefabRef& o) const { return prefab == o.prefab && object == o.object; }
};

// Copies a template into `scene`: the whole tree is built with its fields and references
// before any of its components wakes (Awake/OnEnable run once it is complete).
GameObject* Instantiate(Scene& scene, const PrefabRef& original, Vec2 position, float rotation = 0,
                        Transform* parent = nullptr);
GameObject* Instantiate(Scene& scene, const PrefabRef& original);
GameObject* Instantiate(Scene& scene, const Prefab& prefab, Vec2 position, float rotation = 0,
                        Transform* parent = nullptr);
// Copies a live object with its children and the current values of their fields;
// references inside the copied tree point into the copy.
GameObject* Instantiate(GameObject& original, Vec2 position, float rotation = 0, Transform* parent = nullptr);
GameObject* Instantiate(GameObject& original);

template <>
struct FieldCodec<PrefabRef> {
    static constexpr const char* name = "spawn template (prefab path or {\"ref\": path})";
    static bool Load(const json& j, PrefabRef& v, LoadContext& ctx);
    static void Save(const PrefabRef& v, json& out, SaveContext& ctx);
};

}  // namespace ms
