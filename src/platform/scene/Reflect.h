#pragma once
// Declaring a component's fields and operations, once, in its .cpp:
//
//   MS_REGISTER_COMPONENT(Spring)
//   void Spring::Reflect(ms::TypeBuilder<Spring>& t) {
//       t.Field("pushForce", &Spring::pushForce).Field("sound", &Spring::sound);
//       t.Method("Push", &Spring::Push);
//   }
//
// (with `static void Reflect(ms::TypeBuilder<Spring>&);` declared in the class). Fields
// load from scene/prefab/level data by these names and in this order; operations are
// what scheduled calls, calls by name, animation events and UI buttons reach.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

namespace ms {

using json = nlohmann::json;

// Where a load is in its file, to name it in error lines, and the object references to
// resolve once the whole file is built.
class LoadContext {
public:
    std::string file;
    std::string objectPath;
    std::string component;
    std::string field;
    int errors = 0;

    // Resolves "A/B/C" from the root of the file being loaded (or of the copy being made).
    std::function<GameObject*(std::string_view path)> findByPath;
    std::vector<std::function<void()>> deferred;

    void Error(std::string_view what);
    // Reports at a location taken earlier with Where() (deferred reference checks).
    void ErrorAt(const std::string& where, std::string_view what);
    std::string Where() const;
    void RunDeferred();
};

// Writes references inside the tree being copied as paths from its root, so a copy's
// references point into the copy; anything outside stays a handle to the same object.
class SaveContext {
public:
    std::function<std::optional<std::string>(const GameObject&)> pathOf;
};

template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};
// Lets an enum field be written by name in data: MS_ENUM_NAMES(BlockTyle, "Normal", "Coin").
#define MS_ENUM_NAMES(Enum, ...)                                          \
    template <>                                                           \
    struct ms::EnumNames<Enum> {                                          \
        static constexpr bool defined = true;                             \
        static constexpr const char* names[] = {__VA_ARGS__};             \
    };

template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
const char* JsonTypeName(const json& j);
// A number a float holds: 1e308 is a double but no float (the cast would be undefined).
inline bool FitsFloat(const json& j) {
    return j.is_number() && std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
}
}

template <>
struct FieldCodec<bool> {
    static constexpr const char* name = "bool";
    static bool Load(const json& j, bool& v, LoadContext&) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<int>() != 0;
        else return false;
        return true;
    }
    static json Save(const bool& v, SaveContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr const char* name = "int";
    static bool Load(const json& j, T& v, LoadContext&) {
        if (j.is_number_integer()) v = j.get<T>();
        else if (j.is_number_float() && j.get<double>() >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
                 j.get<double>() <= static_cast<double>(std::numeric_limits<T>::max()) &&
                 j.get<double>() == static_cast<double>(static_cast<T>(j.get<double>())))
            v = static_cast<T>(j.get<double>());
        else return false;
        return true;
    }
    static json Save(const T& v, SaveContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr const char* name = "float";
    static bool Load(const json& j, T& v, LoadContext&) {
        if (!detail::FitsFloat(j)) return false;
        v = j.get<T>();
        return true;
    }
    static json Save(const T& v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* name = "string";
    static bool Load(const json& j, std::string& v, LoadContext&) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    }
    static json Save(const std::string& v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<Vec2> {
    static constexpr const char* name = "vector2 [x, y]";
    static bool Load(const json& j, Vec2& v, LoadContext&) {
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
    static json Save(const Vec2& v, SaveContext&) { return json::array({v.x, v.y}); }
};

// Colours as [r, g, b(, a)] in 0..1 or "#rrggbb(aa)".
template <>
struct FieldCodec<Color> {
    static constexpr const char* name = "colour";
    static bool Load(const json& j, Color& v, LoadContext&);
    static json Save(const Color& v, SaveContext&) { return json::array({v.r, v.g, v.b, v.a}); }
};

template <>
struct FieldCodec<LayerMask> {
    static constexpr const char* name = "layer mask (list of layer names or bits)";
    static bool Load(const json& j, LayerMask& v, LoadContext& ctx);
    static json Save(const LayerMask& v, SaveContext&) { return v.bits; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* name = "enum";
    static bool Load(const json& j, E& v, LoadContext&) {
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<int>());
            return true;
        }
        if constexpr (EnumNames<E>::defined) {
            if (j.is_string()) {
                const std::string s = j.get<std::string>();
                int i = 0;
                for (const char* n : EnumNames<E>::names) {
                    if (s == n) {
                        v = static_cast<E>(i);
                        return true;
                    }
                    ++i;
                }
            }
        }
        return false;
    }
    static json Save(const E& v, SaveContext&) { return static_cast<int>(v); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* name = "list";
    static bool Load(const json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) return false;
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<T>::Load(j[i], v[i], ctx)) {
                ctx.Error("element " + std::to_string(i) + " should be " + FieldCodec<T>::name + ", not " +
                          detail::JsonTypeName(j[i]));
            }
        }
        return true;
    }
    static json Save(const std::vector<T>& v, SaveContext& ctx) {
        json out = json::array();
        for (const T& e : v) out.push_back(FieldCodec<T>::Save(e, ctx));
        return out;
    }
};

namespace detail {
// Resolves a reference written as {"ref": "path"} (inside the file) or {"handle": [i, g]}.
// Runs after the whole file is built; reports a broken reference.
GameObject* ResolveReference(const json& j, LoadContext& ctx, const std::string& where);
bool IsReference(const json& j);
json SaveReference(const GameObject* target, SaveContext& ctx);
}  // namespace detail

template <class T>
struct FieldCodec<Handle<T>> {
    static constexpr const char* name = "reference {\"ref\": \"path\"}";
    static bool Load(const json& j, Handle<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.Reset();
            return true;
        }
        if (!detail::IsReference(j)) return false;
        ctx.deferred.push_back([j, &v, &ctx, where = ctx.Where()] {
            GameObject* target = detail::ResolveReference(j, ctx, where);
            if (!target) return;
            if constexpr (std::is_same_v<T, GameObject>) {
                v = target;
            } else {
                T* t = target->template GetComponent<T>();
                if (!t) ctx.ErrorAt(where, "referenced object '" + target->name() + "' has no " + T::StaticType().name);
                v = t;
            }
        });
        return true;
    }
    static json Save(const Handle<T>& v, SaveContext& ctx) {
        T* t = v.Get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return detail::SaveReference(t, ctx);
        else
            return detail::SaveReference(&t->gameObject(), ctx);
    }
};

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& Field(const char* fieldName, F C::*member) {
        FieldInfo f;
        f.name = fieldName;
        f.typeName = FieldCodec<F>::name;
        f.load = [member, fieldName](Component& c, const json& value, LoadContext& ctx) {
            F& target = static_cast<C&>(c).*member;
            if (!FieldCodec<F>::Load(value, target, ctx))
                ctx.Error(std::string("should be ") + FieldCodec<F>::name + ", not " + detail::JsonTypeName(value));
        };
        f.save = [member](const Component& c, SaveContext& ctx) {
            return FieldCodec<F>::Save(static_cast<const C&>(c).*member, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // The sane range of the field declared last (each number of it, for vectors and lists).
    // A value read from data outside it is refused with one error line and the field keeps
    // its value; counts that drive loops and sizes that drive allocations need one.
    TypeBuilder& Range(double min, double max) {
        info_.fields.back().min = min;
        info_.fields.back().max = max;
        return *this;
    }

    template <class R, class... A>
    TypeBuilder& Method(const char* methodName, R (C::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "operations callable by name take at most one argument");
        MethodInfo m;
        m.name = methodName;
        m.call = [fn](Component& c, const MethodArg& arg) {
            C& self = static_cast<C&>(c);
            if constexpr (sizeof...(A) == 0) {
                Invoke(self, [&] { return (self.*fn)(); });
            } else {
                Invoke(self, [&] { return (self.*fn)(ArgAs<std::decay_t<A>...>(arg)); });
            }
        };
        info_.methods[methodName] = std::move(m);
        return *this;
    }

    // A static operation of the class, callable by name like a member one.
    template <class R, class... A>
    TypeBuilder& Method(const char* methodName, R (*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "operations callable by name take at most one argument");
        MethodInfo m;
        m.name = methodName;
        m.call = [fn](Component& c, const MethodArg& arg) {
            C& self = static_cast<C&>(c);
            if constexpr (sizeof...(A) == 0)
                Invoke(self, [&] { return fn(); });
            else
                Invoke(self, [&] { return fn(ArgAs<std::decay_t<A>...>(arg)); });
        };
        info_.methods[methodName] = std::move(m);
        return *this;
    }

private:
    template <class F>
    static void Invoke(C& self, F&& call) {
        using Result = decltype(call());
        if constexpr (std::is_same_v<Result, Routine>)
            self.StartRoutine(call());
        else
            call();
    }
    template <class A>
    static A ArgAs(const MethodArg& arg) {
        if constexpr (std::is_same_v<A, std::string>) {
            if (auto* s = std::get_if<std::string>(&arg)) return *s;
            return {};
        } else if constexpr (std::is_same_v<A, bool>) {
            if (auto* b = std::get_if<bool>(&arg)) return *b;
            if (auto* i = std::get_if<int>(&arg)) return *i != 0;
            return false;
        } else if constexpr (std::is_arithmetic_v<A>) {
            if (auto* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
            if (auto* f = std::get_if<float>(&arg)) return static_cast<A>(*f);
            if (auto* b = std::get_if<bool>(&arg)) return static_cast<A>(*b);
            return A{};
        } else {
            static_assert(sizeof(A) == 0, "argument must be int, float, bool or std::string");
        }
    }

    TypeInfo& info_;
};

template <class C>
TypeInfo MakeTypeInfo(const char* name) {
    TypeInfo info;
    info.name = name;
    info.base = &C::Super::StaticType();
    if constexpr (!std::is_abstract_v<C>) info.create = [] { return std::unique_ptr<Component>(new C()); };
    TypeBuilder<C> builder(info);
    if constexpr (requires { C::Reflect(builder); }) C::Reflect(builder);
    return info;
}

}  // namespace ms

#define MS_REGISTER_COMPONENT(Class)                                                    \
    const ::ms::TypeInfo& Class::StaticType() {                                         \
        static const ::ms::TypeInfo info = ::ms::MakeTypeInfo<Class>(#Class);           \
        return info;                                                                    \
    }                                                                                   \
    static const ::ms::TypeRegistrar ms_type_registrar_##Class(Class::StaticType());
