/*
 * Holds spawn templates and copies them into scenes. A template is either a Prefab, whose JSON
 * goes straight to ObjectLoader::BuildTree, or a live object, which SaveTree first turns into the
 * same kind of JSON. Both ways open a batch around the build, so the template identity and the
 * requested position and rotation are set before that batch ends. PrefabRef holds either kind, and
 * its prefab takes precedence over its object.
 */
#include "platform/data/Prefab.h"

#include <nlohmann/json.hpp>

#include "platform/data/ObjectLoader.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"

namespace ms {

int Prefab::IdentityOf(std::string_view path) {
    // FNV-1a over the path: the same template has the same identity in every run.
    uint32_t h = 2166136261u;
    for (unsigned char c : path) {
        h ^= c;
        h *= 16777619u;
    }
    // Clearing the top bit keeps the result positive and setting the lowest keeps it from being 0:
    // a hash of 0x80000000 becomes 0, then 1. Saved progress may store these numbers, so changing
    // the formula would orphan them.
    return static_cast<int>(h & 0x7fffffffu) | 1;  // positive and never 0 ("none")
}

// identity_ hashes the member path_, not the parameter, which has been moved from by then. This
// relies on path_ being declared before identity_.
Prefab::Prefab(std::string path, nlohmann::json root)
    : path_(std::move(path)),
      root_(std::make_unique<const nlohmann::json>(std::move(root))),
      identity_(IdentityOf(path_)) {}

// Defined here because the header only forward-declares the JSON type, and unique_ptr needs the
// complete type to delete it.
Prefab::~Prefab() = default;

int PrefabRef::identity() const {
    if (prefab) return prefab->identity();
    if (GameObject* o = object.Get()) {
        if (o->templateIdentity() != 0) return o->templateIdentity();
        std::string path;
        // Prepends each ancestor's name, giving for example "Level:Templates/Coin" with the
        // scene's name in front. Renaming or moving the object therefore changes this identity.
        for (const Transform* t = &o->transform(); t; t = t->parent())
            path = t->gameObject().name() + (path.empty() ? "" : "/" + path);
        return Prefab::IdentityOf(o->scene().name() + ":" + path);
    }
    return 0;
}

std::string PrefabRef::describe() const {
    if (prefab) return prefab->path();
    if (GameObject* o = object.Get()) return o->name();
    return "none";
}

GameObject* Instantiate(Scene& scene, const Prefab& prefab, Vec2 position, float rotation,
                        Transform* parent) {
    scene.BeginBatch();
    GameObject* o = ObjectLoader::BuildTree(scene, prefab.root(), prefab.path(), parent);
    if (o) {
        o->SetTemplateIdentity(prefab.identity());
        // Done after the build because the root entry's own position and rotation were applied
        // there; its scale is kept.
        o->transform().SetPosition(position);
        o->transform().SetRotation(rotation);
    }
    scene.EndBatch();
    return o;
}

GameObject* Instantiate(GameObject& original, Vec2 position, float rotation, Transform* parent) {
    Scene& scene = original.scene();
    // The data is a snapshot taken before the copy exists, so a copy placed under the original
    // cannot end up inside itself.
    const nlohmann::json data = ObjectLoader::SaveTree(original);
    scene.BeginBatch();
    GameObject* o = ObjectLoader::BuildTree(scene, data, "copy of '" + original.name() + "'", parent);
    if (o) {
        o->SetName(original.name() + "(Clone)");
        o->SetTemplateIdentity(original.templateIdentity());
        o->transform().SetPosition(position);
        o->transform().SetRotation(rotation);
    }
    scene.EndBatch();
    return o;
}

GameObject* Instantiate(GameObject& original) {
    return Instantiate(original, original.transform().position(), original.transform().rotation(),
                       original.transform().parent());
}

GameObject* Instantiate(Scene& scene, const PrefabRef& original, Vec2 position, float rotation,
                        Transform* parent) {
    if (original.prefab) return Instantiate(scene, *original.prefab, position, rotation, parent);
    if (GameObject* o = original.object.Get()) {
        // A live object is copied into its own scene whatever `scene` says; a mismatch only brings
        // the warning below.
        GameObject* copy = Instantiate(*o, position, rotation, parent);
        if (copy && &copy->scene() != &scene)
            Log::Warning("a template of another scene was copied into its own scene");
        return copy;
    }
    Log::Warning("Instantiate called with an empty spawn template");
    return nullptr;
}

GameObject* Instantiate(Scene& scene, const PrefabRef& original) {
    if (original.prefab) {
        const auto& root = original.prefab->root();
        Vec2 p;
        LoadContext ctx;
        // The overload called below overwrites position and rotation, so the template's own values
        // are read here and passed on.
        if (root.contains("position")) FieldCodec<Vec2>::Load(root["position"], p, ctx);
        float r =
            root.contains("rotation") && root["rotation"].is_number() ? root["rotation"].get<float>() : 0.f;
        return Instantiate(scene, *original.prefab, p, r, nullptr);
    }
    if (GameObject* o = original.object.Get()) return Instantiate(*o);
    Log::Warning("Instantiate called with an empty spawn template");
    return nullptr;
}

// True means the value had a usable form, even if the prefab is missing, as that error is already
// reported here. False is left for the caller to report. Setting one member clears the other, so a
// stale prefab cannot hide a new object reference.
bool FieldCodec<PrefabRef>::Load(const json& j, PrefabRef& v, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return true;
    }
    if (j.is_string()) {
        v.object.Reset();
        v.prefab = Resources::LoadPrefab(j.get<std::string>());
        if (!v.prefab) ctx.Error("missing prefab '" + j.get<std::string>() + "'");
        return true;
    }
    if (detail::IsReference(j)) {
        v.prefab.reset();
        return FieldCodec<Handle<GameObject>>::Load(j, v.object, ctx);
    }
    return false;
}

// Writes the path as a plain string, the form that Load takes for a prefab; otherwise the object
// handle's codec writes the value.
void FieldCodec<PrefabRef>::Save(const PrefabRef& v, json& out, SaveContext& ctx) {
    if (v.prefab)
        out = v.prefab->path();
    else
        FieldCodec<Handle<GameObject>>::Save(v.object, out, ctx);
}

}  // namespace ms
