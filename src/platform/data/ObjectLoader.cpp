/*
 * Turns JSON object trees into live scene objects and back. Build handles one entry and recurses
 * into its children, going through BuildFromPrefab when the entry names a prefab; a LoadContext
 * travels along and carries the file, object path, component and field that an error line names. A
 * reference may point at an object that is not built yet, so BuildTree and LoadSceneJson install a
 * findByPath, build, call RunDeferred and then close the batch. SaveTree writes the shape that
 * Build reads, which is how live objects get copied.
 */
#include "platform/data/ObjectLoader.h"

#include <nlohmann/json.hpp>

#include "platform/data/JsonFile.h"
#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {
namespace {

// An empty prefix adds no slash: "" with "Coin" gives "Coin", while "Templates" with "Coin" gives
// "Templates/Coin".
std::string JoinPath(const std::string& prefix, const std::string& name) {
    return prefix.empty() ? name : prefix + "/" + name;
}

// The world is a few thousand units across; a transform far beyond it is damage, and Box2D
// asserts on the bodies it would place.
constexpr double kMaxPosition = 1.0e6;
// The limits are magnitudes that HeaderInRange applies on both sides of zero, so a scale of -1
// passes just as 1 does.
constexpr double kMaxScale = 1.0e4;
constexpr double kMaxRotation = 1.0e6;

// Whether every number of `value` (itself, or its elements / members one level down)
// lies in [min, max].
bool NumbersWithin(const json& value, double min, double max) {
    // Anything that is not a number passes: a wrong type is left for the code that loads the value
    // to report.
    auto ok = [&](const json& v) {
        if (!v.is_number()) return true;
        const double d = v.get<double>();
        return d >= min && d <= max;
    };
    if (value.is_array() || value.is_object()) {
        // Iterating a JSON object visits its member values, so with a limit of 1000000 both
        // [2000000, 0] and {"x": 2000000, "y": 0} are out of range.
        for (const json& e : value)
            if (!ok(e)) return false;
        return true;
    }
    return ok(value);
}

std::string RangeText(double min, double max) {
    auto text = [](double v) {
        std::string s = std::to_string(v);
        // std::to_string writes six decimals, so 0.5 comes as "0.500000" and is cut to "0.5". For
        // 1000000 the cut stops at the decimal point, which protects the zeros of the whole part;
        // the point itself goes next.
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    return text(min) + " to " + text(max);
}

// The transform of an object entry, checked before anything is built: out of range, the
// object (with its children) is refused with one line.
bool HeaderInRange(const json& j, LoadContext& ctx) {
    const std::pair<const char*, double> limits[] = {
        {"position", kMaxPosition}, {"scale", kMaxScale}, {"rotation", kMaxRotation}};
    for (const auto& [key, limit] : limits) {
        auto it = j.find(key);
        // An absent key passes, and so does text, which ApplyObjectHeader reports later. The limit
        // itself is allowed: position [1000000, 0] loads, [1000001, 0] refuses the object.
        if (it == j.end() || NumbersWithin(*it, -limit, limit)) continue;
        ctx.field = key;
        ctx.Error("beyond the world's range (" + RangeText(-limit, limit) + "); object refused");
        ctx.field.clear();
        return false;
    }
    return true;
}

// Loads one field value, refusing it when outside the field's declared range.
void LoadField(Component& c, const FieldInfo& f, const json& value, LoadContext& ctx) {
    // Tested before f.load, so a refused value never reaches the component. With a range of 0 to
    // 10, an 11 leaves the field at its starting value, or at what the prefab gave it when this is
    // an override.
    if (!NumbersWithin(value, f.min, f.max)) {
        SaveContext save;
        ctx.Error("out of range (" + RangeText(f.min, f.max) +
                  "); the value is refused and the field keeps " + f.save(c, save).dump());
        return;
    }
    f.load(c, value, ctx);
}

// Touches only properties whose keys are present, so on a prefab instance the others keep the
// template's values. A value of the wrong type is reported and skipped, and the keys after it are
// still applied.
void ApplyObjectHeader(GameObject& o, const json& j, LoadContext& ctx) {
    if (j.contains("name")) {
        if (j["name"].is_string())
            o.SetName(j["name"].get<std::string>());
        else
            ctx.Error("'name' should be a string");
    }
    if (j.contains("tag")) {
        if (j["tag"].is_string())
            o.SetTag(j["tag"].get<std::string>());
        else
            ctx.Error("'tag' should be a string");
    }
    if (j.contains("layer")) {
        const json& l = j["layer"];
        if (l.is_string()) {
            int layer = Layers::NameToLayer(l.get<std::string>());
            if (layer < 0)
                ctx.Error("unknown layer '" + l.get<std::string>() + "'");
            else
                o.SetLayer(layer);
        } else if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) {
            // SaveObject writes a layer as its number, so copies made through SaveTree depend on
            // this branch.
            o.SetLayer(l.get<int>());
        } else {
            ctx.Error("'layer' should be a layer name");
        }
    }
    // Shared by the transform keys below; each is read only after a Load that answered true.
    Vec2 v;
    float f;
    SaveContext unused;
    (void)unused;
    if (j.contains("position")) {
        if (FieldCodec<Vec2>::Load(j["position"], v, ctx))
            o.transform().SetLocalPosition(v);
        else
            ctx.Error("'position' should be [x, y]");
    }
    if (j.contains("rotation")) {
        if (FieldCodec<float>::Load(j["rotation"], f, ctx))
            o.transform().SetLocalRotation(f);
        else
            ctx.Error("'rotation' should be a number of degrees");
    }
    if (j.contains("scale")) {
        if (FieldCodec<Vec2>::Load(j["scale"], v, ctx))
            o.transform().SetLocalScale(v);
        else
            ctx.Error("'scale' should be [x, y]");
    }
    if (j.contains("active")) {
        if (j["active"].is_boolean())
            o.SetActive(j["active"].get<bool>());
        else
            ctx.Error("'active' should be true or false");
    }
}

// The caller sets ctx.component beforehand and clears it afterwards; this adds the field name, so
// an error can give both.
void LoadFields(Component& c, const json& fields, LoadContext& ctx) {
    if (!fields.is_object()) {
        ctx.Error("'fields' should be an object of field names");
        return;
    }
    // The JSON library keeps object keys sorted, so fields load in alphabetical order, not in the
    // order of the file. A field's loader must not count on another field having been written
    // first.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        ctx.field = it.key();
        const FieldInfo* f = c.GetType().FindField(it.key());
        if (!f)
            ctx.Error("unknown field");
        else
            LoadField(c, *f, it.value(), ctx);
    }
    ctx.field.clear();
}

// Declared ahead because Build and BuildFromPrefab call each other.
GameObject* Build(Scene& scene, const json& j, Transform* parent, const std::string& path, LoadContext& ctx);

// Builds the template, then lays the entry's header, overrides and extra children over it, in that
// order. The entry's own 'components' list is not read, since Build returns right after this call;
// changes to components go through 'overrides'.
GameObject* BuildFromPrefab(Scene& scene, const json& j, Transform* parent, const std::string& path,
                            LoadContext& ctx) {
    if (!j["prefab"].is_string()) {
        ctx.Error("'prefab' should be a path");
        return nullptr;
    }
    auto prefab = Resources::LoadPrefab(j["prefab"].get<std::string>());
    GameObject* o;
    if (prefab) {
        // BuildTree makes its own LoadContext, so errors inside the template name the prefab's
        // file and its references start at the prefab's root. The header, overrides and children
        // below use the outer ctx instead.
        o = ObjectLoader::BuildTree(scene, prefab->root(), prefab->path(), parent);
        if (o) o->SetTemplateIdentity(prefab->identity());
    } else {
        ctx.Error("missing prefab '" + j["prefab"].get<std::string>() + "'");
        o = nullptr;
    }
    // Reached for a missing prefab and also for one whose root entry Build refused.
    if (!o) {
        // Keep a placeholder so the file's references and children still have a home.
        const bool named = j.contains("name") && j["name"].is_string();
        o = scene.CreateGameObject(named ? j["name"].get<std::string>() : std::string("Missing prefab"),
                                   parent);
    }
    ApplyObjectHeader(*o, j, ctx);
    if (j.contains("overrides")) ObjectLoader::ApplyOverrides(*o, j["overrides"], ctx);
    if (j.contains("children") && j["children"].is_array())
        for (const json& child : j["children"]) Build(scene, child, &o->transform(), path, ctx);
    return o;
}

// Answers null, with the error already reported, when the entry is not an object, its transform is
// out of range or its 'prefab' is not a string. Its children are then not built either, but the
// caller goes on with the siblings.
GameObject* Build(Scene& scene, const json& j, Transform* parent, const std::string& parentPath,
                  LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("an object entry should be a JSON object");
        return nullptr;
    }
    // The fallback also labels the errors of a prefab entry without a name, although the object
    // itself keeps the name from its template.
    const std::string name =
        j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
    const std::string path = JoinPath(parentPath, name);
    // Each return after this point has to put the old path back, or errors about the following
    // siblings would be reported under this object.
    const std::string savedPath = ctx.objectPath;
    ctx.objectPath = path;
    if (!HeaderInRange(j, ctx)) {
        ctx.objectPath = savedPath;
        return nullptr;
    }
    GameObject* o;
    if (j.contains("prefab")) {
        o = BuildFromPrefab(scene, j, parent, path, ctx);
        ctx.objectPath = savedPath;
        return o;
    }
    o = scene.CreateGameObject(name, parent);
    ApplyObjectHeader(*o, j, ctx);
    if (j.contains("components")) {
        if (!j["components"].is_array()) {
            ctx.Error("'components' should be a list");
        } else {
            // A bad entry costs only itself: it is reported, ctx.component is cleared if it was
            // set, and the loop goes on with the next component.
            for (const json& cj : j["components"]) {
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                    ctx.Error("a component entry needs a \"type\" name");
                    continue;
                }
                const std::string type = cj["type"].get<std::string>();
                ctx.component = type;
                const TypeInfo* info = TypeRegistry::Find(type);
                if (!info) {
                    ctx.Error("unknown component type");
                    ctx.component.clear();
                    continue;
                }
                // A type can be registered without a create function; SaveObject leaves such
                // components out for the same reason.
                if (!info->create) {
                    ctx.Error("component type is abstract");
                    ctx.component.clear();
                    continue;
                }
                // Added before its fields are read, so fields absent from the entry keep the
                // values the component starts with.
                Component* c = o->AddComponent(*info);
                if (cj.contains("enabled") && cj["enabled"].is_boolean())
                    c->SetEnabled(cj["enabled"].get<bool>());
                if (cj.contains("fields")) LoadFields(*c, cj["fields"], ctx);
                ctx.component.clear();
            }
        }
    }
    if (j.contains("children")) {
        if (!j["children"].is_array())
            ctx.Error("'children' should be a list");
        else
            for (const json& child : j["children"]) Build(scene, child, &o->transform(), path, ctx);
    }
    ctx.objectPath = savedPath;
    return o;
}

}  // namespace

// JsonFile reports faults through `error` and logs nothing, so the line is logged here and callers
// only need to test for nullopt.
std::optional<json> ObjectLoader::ReadJsonFile(const std::filesystem::path& file) {
    std::string error;
    auto j = JsonFile::Read(file, error);
    if (!j) Log::Error(error);
    return j;
}

GameObject* ObjectLoader::BuildTree(Scene& scene, const json& object, const std::string& file,
                                    Transform* parent) {
    LoadContext ctx;
    ctx.file = file;
    GameObject* root = nullptr;
    Handle<GameObject> rootHandle;
    // Captures rootHandle by reference because the root does not exist yet; the handle is filled
    // after Build and read from RunDeferred on. An empty path means the root itself, which is what
    // SaveTree writes for a reference to it.
    ctx.findByPath = [&rootHandle](std::string_view path) -> GameObject* {
        GameObject* r = rootHandle.Get();
        if (!r) return nullptr;
        if (path.empty() || path == ".") return r;
        Transform* t = r->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    scene.BeginBatch();
    root = Build(scene, object, parent, "", ctx);
    rootHandle = root;
    // Has to come after rootHandle is set, or the lookups would find no root, and before EndBatch,
    // so that references are in place when components wake.
    ctx.RunDeferred();
    scene.EndBatch();
    return root;
}

// False means the document has no 'objects' list. Once there is one the answer is true, even if
// single objects were refused, so callers learn of those only from the log.
bool ObjectLoader::LoadSceneJson(Scene& scene, const json& sceneJson, const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    if (!sceneJson.is_object() || !sceneJson.contains("objects") || !sceneJson["objects"].is_array()) {
        ctx.Error("a scene file needs {\"objects\": [...]}");
        return false;
    }
    std::vector<Handle<GameObject>> roots;
    // The first segment picks a root by name and the rest is searched below it: "Templates/Coin"
    // looks for "Coin" under "Templates". When several roots share the name, they are tried in
    // file order until one has the rest of the path.
    ctx.findByPath = [&roots](std::string_view path) -> GameObject* {
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (auto& h : roots) {
            GameObject* r = h.Get();
            if (!r || r->name() != first) continue;
            if (slash == std::string_view::npos) return r;
            if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    };
    scene.BeginBatch();
    // All roots are built before RunDeferred, so an object may refer to one that stands later in
    // the file.
    for (const json& o : sceneJson["objects"])
        if (GameObject* root = Build(scene, o, nullptr, "", ctx)) roots.push_back(root);
    ctx.RunDeferred();
    scene.EndBatch();
    return true;
}

bool ObjectLoader::LoadSceneFile(Scene& scene, const std::filesystem::path& file) {
    auto j = ReadJsonFile(file);
    if (!j) return false;
    return LoadSceneJson(scene, *j, file.string());
}

namespace {
// Tag and layer are left out at their defaults, "Untagged" and 0, which a newly built object is
// expected to have already. Keys written here must stay readable by Build and ApplyObjectHeader.
json SaveObject(const GameObject& o, SaveContext& ctx) {
    json j;
    j["name"] = o.name();
    if (o.tag() != "Untagged") j["tag"] = o.tag();
    if (o.layer() != 0) j["layer"] = o.layer();
    j["active"] = o.activeSelf();
    const Transform& t = o.transform();
    j["position"] = json::array({t.localPosition().x, t.localPosition().y});
    j["rotation"] = t.localRotation();
    j["scale"] = json::array({t.localScale().x, t.localScale().y});
    json comps = json::array();
    for (const auto& c : o.components()) {
        // Build would refuse a type without a create function, and a component on its way out
        // should not come back in a copy.
        if (c->IsBeingDestroyed() || !c->GetType().create) continue;
        json cj;
        cj["type"] = c->GetType().name;
        cj["enabled"] = c->enabled();
        json fields = json::object();
        for (const FieldInfo* f : c->GetType().AllFields()) fields[f->name] = f->save(*c, ctx);
        cj["fields"] = std::move(fields);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    json children = json::array();
    for (const Transform* child : t.children())
        if (!child->gameObject().IsBeingDestroyed()) children.push_back(SaveObject(child->gameObject(), ctx));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}
}  // namespace

json ObjectLoader::SaveTree(const GameObject& root) {
    SaveContext ctx;
    // Walks from the target up to `root`, then joins the names in reverse. For a target "Leaf"
    // under "Branch" under the root, names holds Leaf, Branch and the result is "Branch/Leaf"; the
    // root's own name is left out because BuildTree searches from the root. A target outside the
    // tree runs out of parents and yields nullopt.
    ctx.pathOf = [&root](const GameObject& target) -> std::optional<std::string> {
        if (&target == &root) return std::string();
        std::vector<const std::string*> names;
        for (const Transform* t = &target.transform(); t; t = t->parent()) {
            if (&t->gameObject() == &root) {
                std::string path;
                for (auto it = names.rbegin(); it != names.rend(); ++it)
                    path += (path.empty() ? "" : "/") + **it;
                return path;
            }
            names.push_back(&t->gameObject().name());
        }
        return std::nullopt;
    };
    return SaveObject(root, ctx);
}

void ObjectLoader::ApplyOverrides(GameObject& object, const json& overrides, LoadContext& ctx) {
    if (!overrides.is_object()) {
        ctx.Error("'overrides' should be an object");
        return;
    }
    // A key counts as a component only if its value is an object and the type is registered.
    // {"speed": 3} is therefore a field, and so is an object value under a key that is no type
    // name.
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        // {"Type": {...}} names a component; anything else is a field of whichever
        // component declares it first.
        if (it.value().is_object() && TypeRegistry::Find(it.key())) {
            const TypeInfo* type = TypeRegistry::Find(it.key());
            Component* target = nullptr;
            // IsA lets the name of a base type select a derived component; the first match in
            // component order is the one changed.
            for (auto& c : object.components())
                if (c->GetType().IsA(*type)) {
                    target = c.get();
                    break;
                }
            ctx.component = it.key();
            if (!target)
                ctx.Error("object has no such component to override");
            else
                LoadFields(*target, it.value(), ctx);
            ctx.component.clear();
            continue;
        }
        bool found = false;
        for (auto& c : object.components()) {
            // Stops at the first component that declares the field, even if LoadField refuses the
            // value; later components with the same field stay untouched.
            if (const FieldInfo* f = c->GetType().FindField(it.key())) {
                ctx.component = c->GetType().name;
                ctx.field = it.key();
                LoadField(*c, *f, it.value(), ctx);
                ctx.component.clear();
                ctx.field.clear();
                found = true;
                break;
            }
        }
        if (!found) {
            ctx.field = it.key();
            ctx.Error("no component of this object has such a field");
            ctx.field.clear();
        }
    }
}

}  // namespace ms
