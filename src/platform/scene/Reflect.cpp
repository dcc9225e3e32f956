#include "platform/scene/Reflect.h"

#include "platform/log/Log.h"

namespace ms {

void LoadContext::Error(std::string_view what) { ErrorAt(Where(), what); }

void LoadContext::ErrorAt(const std::string& where, std::string_view what) {
    ++errors;
    Log::Error(where + ": " + std::string(what));
}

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

const char* JsonTypeName(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an int";
        case json::value_t::number_float: return "a float";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        default: return "something else";
    }
}

bool IsReference(const json& j) {
    return j.is_object() && ((j.contains("ref") && j["ref"].is_string()) ||
                             (j.contains("handle") && j["handle"].is_array() && j["handle"].size() == 2 &&
                              j["handle"][0].is_number_unsigned() && j["handle"][1].is_number_unsigned()));
}

GameObject* ResolveReference(const json& j, LoadContext& ctx, const std::string& where) {
    if (j.contains("ref")) {
        const std::string path = j["ref"].get<std::string>();
        GameObject* o = ctx.findByPath ? ctx.findByPath(path) : nullptr;
        if (!o) ctx.ErrorAt(where, "broken reference: no object '" + path + "' in this file");
        return o;
    }
    ObjectId id{j["handle"][0].get<uint32_t>(), j["handle"][1].get<uint32_t>()};
    Object* o = Object::Resolve(id);
    return dynamic_cast<GameObject*>(o);  // a destroyed target stays empty, as the original did
}

json SaveReference(const GameObject* target, SaveContext& ctx) {
    if (!target) return nullptr;
    if (ctx.pathOf)
        if (auto path = ctx.pathOf(*target)) return json{{"ref", *path}};
    return json{{"handle", json::array({target->Id().index, target->Id().generation})}};
}

}  // namespace detail

bool FieldCodec<Color>::Load(const json& j, Color& v, LoadContext&) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (auto& e : j)
            if (!detail::FitsFloat(e)) return false;
        v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
        return true;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) return false;
        for (char ch : s)
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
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
            return true;
        }
        v = LayerMask::Layer(l);
        return true;
    }
    if (!j.is_array()) return false;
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
