/*
 * Converts component fields to and from JSON and reports data that does not fit. AddField wraps a
 * codec's typed load and save into a FieldInfo, and a load that answers false becomes an error
 * line with the location held in LoadContext. References may name objects that are not built yet,
 * so they are queued in the context during the load and applied by RunDeferred.
 */
#include "platform/scene/Reflect.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace ms {

void LoadContext::Error(std::string_view what) {
    ErrorAt(Where(), what);
}

void LoadContext::ErrorAt(const std::string& where, std::string_view what) {
    ++errors;
    Log::Error(where + ": " + std::string(what));
}

// Empty parts are left out, so the text may be as short as the file name or run on through object,
// component and field.
std::string LoadContext::Where() const {
    std::string w = "'" + file + "'";
    if (!objectPath.empty()) w += " object '" + objectPath + "'";
    if (!component.empty()) w += " component '" + component + "'";
    if (!field.empty()) w += " field '" + field + "'";
    return w;
}

void LoadContext::RunDeferred() {
    // Resolving may not add more, but be safe if it does.
    for (size_t i = 0; i < deferred.size(); ++i) deferred[i]();
    deferred.clear();
}

namespace detail {

// A number a float holds: 1e308 is a double but no float (the cast would be undefined).
bool FitsFloat(const json& j) {
    // The type test comes first because reading a string as a double would throw. Infinity and NaN
    // fail the comparison and are refused as well.
    return j.is_number() && std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
}

const char* JsonTypeName(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an int";
        case json::value_t::number_float:
            return "a float";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

bool IsNull(const json& j) {
    return j.is_null();
}

void SetNull(json& out) {
    out = nullptr;
}

void SetInt(json& out, int value) {
    out = value;
}

bool LoadEnum(const json& j, int& value, const char* const* names, std::size_t count) {
    if (j.is_number_integer()) {
        value = j.get<int>();
        return true;
    }
    // A name stands for its position in the list, so the list has to follow the enum's values from
    // 0 without gaps: with the names Normal and Coin, the text Coin loads as 1. The comparison is
    // case-sensitive.
    if (!names || !j.is_string()) return false;
    const std::string& s = j.get_ref<const std::string&>();
    for (std::size_t i = 0; i < count; ++i) {
        if (s == names[i]) {
            value = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

std::optional<std::size_t> ListSize(const json& j) {
    if (!j.is_array()) return std::nullopt;
    return j.size();
}

const json& ListElement(const json& j, std::size_t i) {
    return j[i];
}

void StartList(json& out) {
    out = json::array();
}

json& AppendToList(json& out) {
    out.push_back(nullptr);
    // The reference is good only until the next append, which may move the array's elements; save
    // into it before adding another.
    return out.back();
}

void ListElementError(const json& element, std::size_t i, const char* elementType, LoadContext& ctx) {
    ctx.Error("element " + std::to_string(i) + " should be " + elementType + ", not " +
              JsonTypeName(element));
}

bool IsReference(const json& j) {
    // The handle's two numbers have to be stored as unsigned, which is how SaveReference writes
    // them from the uint32_t members of ObjectId.
    return j.is_object() && ((j.contains("ref") && j["ref"].is_string()) ||
                             (j.contains("handle") && j["handle"].is_array() && j["handle"].size() == 2 &&
                              j["handle"][0].is_number_unsigned() && j["handle"][1].is_number_unsigned()));
}

namespace {

GameObject* ResolveReference(const json& j, LoadContext& ctx, const std::string& where) {
    if (j.contains("ref")) {
        const std::string path = j["ref"].get<std::string>();
        // Without a findByPath function every path counts as broken and is reported.
        GameObject* o = ctx.findByPath ? ctx.findByPath(path) : nullptr;
        if (!o) ctx.ErrorAt(where, "broken reference: no object '" + path + "' in this file");
        return o;
    }
    ObjectId id{j["handle"][0].get<uint32_t>(), j["handle"][1].get<uint32_t>()};
    Object* o = Object::Resolve(id);
    // A handle whose target is gone, or that names something other than a GameObject, gives null
    // without an error line, unlike a broken path.
    return dynamic_cast<GameObject*>(o);  // a destroyed target stays empty, as the original did
}

}  // namespace

void DeferReference(const json& j, LoadContext& ctx,
                    std::function<void(GameObject& target, const std::string& where)> apply) {
    // The JSON value and the location text are copied, because the context will have moved on to
    // other fields by the time this runs. The context itself is held by reference, and the Handle
    // codec's apply also writes through a reference to the field, so both must stay at the same
    // address until RunDeferred has finished.
    ctx.deferred.push_back([j, &ctx, where = ctx.Where(), apply = std::move(apply)] {
        if (GameObject* target = ResolveReference(j, ctx, where)) apply(*target, where);
    });
}

void SaveReference(const GameObject* target, json& out, SaveContext& ctx) {
    if (!target) {
        out = nullptr;
        return;
    }
    if (ctx.pathOf)
        if (auto path = ctx.pathOf(*target)) {
            out = json{{"ref", *path}};
            return;
        }
    // Slot 7 at generation 2 is written as {"handle": [7, 2]}. It has meaning only within the
    // running process, since the registry lives in memory.
    out = json{{"handle", json::array({target->Id().index, target->Id().generation})}};
}

void AddField(TypeInfo& info, const char* fieldName, const char* typeName,
              std::function<bool(Component&, const json&, LoadContext&)> load,
              std::function<void(const Component&, json& out, SaveContext&)> save) {
    FieldInfo f;
    f.name = fieldName;
    f.typeName = typeName;
    // typeName is kept as a bare pointer, so it must outlive the type info, as the codecs'
    // constant names do. Text given to a float field is reported as "should be float, not a
    // string".
    f.load = [load = std::move(load), typeName](Component& c, const json& value, LoadContext& ctx) {
        if (!load(c, value, ctx))
            ctx.Error(std::string("should be ") + typeName + ", not " + JsonTypeName(value));
    };
    f.save = [save = std::move(save)](const Component& c, SaveContext& ctx) {
        json out;
        save(c, out, ctx);
        return out;
    };
    // Appending matters: TypeBuilder's Range changes the last entry, which has to be the field
    // just declared.
    info.fields.push_back(std::move(f));
}

}  // namespace detail

bool FieldCodec<bool>::Load(const json& j, bool& v, LoadContext&) {
    // The numbers 0 and 1 are taken as false and true, but 1.0 is a float and is refused.
    if (j.is_boolean())
        v = j.get<bool>();
    else if (j.is_number_integer())
        v = j.get<int>() != 0;
    else
        return false;
    return true;
}

void FieldCodec<bool>::Save(const bool& v, json& out, SaveContext&) {
    out = v;
}

// For an int, 3.0 loads as 3, while 3.5 casts to 3, no longer compares equal and is refused. The
// range tests must stay ahead of the cast, since they stop the chain before a value such as 1e20
// reaches it.
template <class T>
bool FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::Load(const json& j,
                                                                                              T& v,
                                                                                              LoadContext&) {
    // A float is taken only when it is a whole number the type holds (the cast of anything
    // else is undefined).
    if (j.is_number_integer())
        v = j.get<T>();
    else if (j.is_number_float() &&
             j.get<double>() >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
             j.get<double>() <= static_cast<double>(std::numeric_limits<T>::max()) &&
             j.get<double>() == static_cast<double>(static_cast<T>(j.get<double>())))
        v = static_cast<T>(j.get<double>());
    else
        return false;
    return true;
}

template <class T>
void FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::Save(const T& v,
                                                                                              json& out,
                                                                                              SaveContext&) {
    out = v;
}

// The codec's bodies are visible only in this file, so a field of an integer type not listed here
// would compile elsewhere but fail to link.
template struct FieldCodec<char>;
template struct FieldCodec<signed char>;
template struct FieldCodec<unsigned char>;
template struct FieldCodec<short>;
template struct FieldCodec<unsigned short>;
template struct FieldCodec<int>;
template struct FieldCodec<unsigned>;
template struct FieldCodec<long>;
template struct FieldCodec<unsigned long>;
template struct FieldCodec<long long>;
template struct FieldCodec<unsigned long long>;

template <class T>
bool FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>>::Load(const json& j, T& v, LoadContext&) {
    // Doubles share the float limit, so 1e300 is refused for both types.
    if (!detail::FitsFloat(j)) return false;
    v = j.get<T>();
    return true;
}

template <class T>
void FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>>::Save(const T& v, json& out, SaveContext&) {
    out = v;
}

template struct FieldCodec<float>;
template struct FieldCodec<double>;

bool FieldCodec<std::string>::Load(const json& j, std::string& v, LoadContext&) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
}

void FieldCodec<std::string>::Save(const std::string& v, json& out, SaveContext&) {
    out = v;
}

bool FieldCodec<Vec2>::Load(const json& j, Vec2& v, LoadContext&) {
    // Extra elements are ignored: [1, 2, 9] loads as (1, 2).
    if (j.is_array() && j.size() >= 2 && detail::FitsFloat(j[0]) && detail::FitsFloat(j[1])) {
        v = {j[0].get<float>(), j[1].get<float>()};
        return true;
    }
    if (j.is_object() && j.contains("x") && j.contains("y") && detail::FitsFloat(j["x"]) &&
        detail::FitsFloat(j["y"])) {
        v = {j["x"].get<float>(), j["y"].get<float>()};
        return true;
    }
    return false;
}

void FieldCodec<Vec2>::Save(const Vec2& v, json& out, SaveContext&) {
    out = json::array({v.x, v.y});
}

void FieldCodec<Color>::Save(const Color& v, json& out, SaveContext&) {
    out = json::array({v.r, v.g, v.b, v.a});
}

void FieldCodec<LayerMask>::Save(const LayerMask& v, json& out, SaveContext&) {
    // Written as a number rather than names, so bits of unnamed layers survive; Load takes the
    // number back directly.
    out = v.bits;
}

bool FieldCodec<Color>::Load(const json& j, Color& v, LoadContext&) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // All elements are checked before v is written, so a refused list leaves the colour as it
        // was.
        for (auto& e : j)
            if (!detail::FitsFloat(e)) return false;
        v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
             j.size() == 4 ? j[3].get<float>() : 1.f};
        return true;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) return false;
        // Needed before std::stoi, which throws when no digit leads and otherwise stops at the
        // first bad character, reading "1g" as 1.
        for (char ch : s)
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
        // Each pair of digits is one channel: #ff8000 gives 255, 128 and 0, with alpha filled in
        // as 255 because only six digits are present.
        auto byte = [&](int i) { return static_cast<uint8_t>(std::stoi(s.substr(i * 2, 2), nullptr, 16)); };
        v = Color::FromRGBA8(byte(0), byte(1), byte(2), s.size() == 8 ? byte(3) : 255);
        return true;
    }
    return false;
}

bool FieldCodec<LayerMask>::Load(const json& j, LayerMask& v, LoadContext& ctx) {
    if (j.is_number_integer()) {
        v.bits = j.get<uint32_t>();
        return true;
    }
    if (j.is_string()) {
        int l = Layers::NameToLayer(j.get<std::string>());
        if (l < 0) {
            ctx.Error("unknown layer '" + j.get<std::string>() + "'");
            // Answers true although nothing was loaded: the error is already reported, and false
            // would make AddField's wrapper add a second, misleading line about the type. The
            // field keeps its value.
            return true;
        }
        v = LayerMask::Layer(l);
        return true;
    }
    if (!j.is_array()) return false;
    // A list replaces the mask instead of adding to it. Unknown names are reported and skipped,
    // and the known ones still count.
    v.bits = 0;
    for (auto& e : j) {
        if (!e.is_string()) return false;
        int l = Layers::NameToLayer(e.get<std::string>());
        if (l < 0)
            ctx.Error("unknown layer '" + e.get<std::string>() + "'");
        else
            v.bits |= 1u << l;
    }
    return true;
}

}  // namespace ms
