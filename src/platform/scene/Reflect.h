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
//
// The JSON codecs of the field types are defined in .cpp files, so a component's .cpp
// that only declares its fields does not parse the JSON library: this header sees JSON
// values only by reference (<nlohmann/json_fwd.hpp>). A codec's Load reads a value into
// the field and answers false on a type mismatch; its Save writes the field into `out`
// (which starts as null). Files that build or read values include <nlohmann/json.hpp>.
#include <cstddef>
#include <functional>
#include <iterator>
#include <nlohmann/json_fwd.hpp>
#include <optional>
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
#define MS_ENUM_NAMES(Enum, ...)                              \
    template <>                                               \
    struct ms::EnumNames<Enum> {                              \
        static constexpr bool defined = true;                 \
        static constexpr const char* names[] = {__VA_ARGS__}; \
    };

template <class T, class Enable = void>
struct FieldCodec;

// A codec's value as data would write it. Call it where <nlohmann/json.hpp> is included.
template <class T, class Json = json>
Json SaveValue(const T& v, SaveContext& ctx) {
    Json out;
    FieldCodec<T>::Save(v, out, ctx);
    return out;
}

namespace detail {
const char* JsonTypeName(const json& j);
// A number a float holds.
bool FitsFloat(const json& j);
bool IsNull(const json& j);
void SetNull(json& out);
void SetInt(json& out, int value);
// A whole number, or a name out of `names` (its index), when `names` is given.
bool LoadEnum(const json& j, int& value, const char* const* names, std::size_t count);
// Lists: the size of an array (nullopt for anything else), an element, and appending a
// null element to an array `out` (made an empty array by StartList) to save into.
std::optional<std::size_t> ListSize(const json& j);
const json& ListElement(const json& j, std::size_t i);
void StartList(json& out);
json& AppendToList(json& out);
// Reports a list element that did not load as `elementType`.
void ListElementError(const json& element, std::size_t i, const char* elementType, LoadContext& ctx);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static constexpr const char* name = "bool";
    static bool Load(const json& j, bool& v, LoadContext&);
    static void Save(const bool& v, json& out, SaveContext&);
};

// Defined for the standard integer types in Reflect.cpp.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr const char* name = "int";
    static bool Load(const json& j, T& v, LoadContext&);
    static void Save(const T& v, json& out, SaveContext&);
};

// Defined for float and double in Reflect.cpp.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr const char* name = "float";
    static bool Load(const json& j, T& v, LoadContext&);
    static void Save(const T& v, json& out, SaveContext&);
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* name = "string";
    static bool Load(const json& j, std::string& v, LoadContext&);
    static void Save(const std::string& v, json& out, SaveContext&);
};

template <>
struct FieldCodec<Vec2> {
    static constexpr const char* name = "vector2 [x, y]";
    static bool Load(const json& j, Vec2& v, LoadContext&);
    static void Save(const Vec2& v, json& out, SaveContext&);
};

// Colours as [r, g, b(, a)] in 0..1 or "#rrggbb(aa)".
template <>
struct FieldCodec<Color> {
    static constexpr const char* name = "colour";
    static bool Load(const json& j, Color& v, LoadContext&);
    static void Save(const Color& v, json& out, SaveContext&);
};

template <>
struct FieldCodec<LayerMask> {
    static constexpr const char* name = "layer mask (list of layer names or bits)";
    static bool Load(const json& j, LayerMask& v, LoadContext& ctx);
    static void Save(const LayerMask& v, json& out, SaveContext&);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* name = "enum";
    static bool Load(const json& j, E& v, LoadContext&) {
        int value = 0;
        bool ok = false;
        if constexpr (EnumNames<E>::defined)
            ok = detail::LoadEnum(j, value, EnumNames<E>::names, std::size(EnumNames<E>::names));
        else
            ok = detail::LoadEnum(j, value, nullptr, 0);
        if (ok) v = static_cast<E>(value);
        return ok;
    }
    static void Save(const E& v, json& out, SaveContext&) { detail::SetInt(out, static_cast<int>(v)); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* name = "list";
    static bool Load(const json& j, std::vector<T>& v, LoadContext& ctx) {
        const std::optional<std::size_t> size = detail::ListSize(j);
        if (!size) return false;
        v.clear();
        v.resize(*size);
        for (std::size_t i = 0; i < *size; ++i) {
            const json& element = detail::ListElement(j, i);
            if (!FieldCodec<T>::Load(element, v[i], ctx))
                detail::ListElementError(element, i, FieldCodec<T>::name, ctx);
        }
        return true;
    }
    static void Save(const std::vector<T>& v, json& out, SaveContext& ctx) {
        detail::StartList(out);
        for (const T& e : v) FieldCodec<T>::Save(e, detail::AppendToList(out), ctx);
    }
};

namespace detail {
// A reference is written as {"ref": "path"} (inside the file) or {"handle": [i, g]}.
bool IsReference(const json& j);
// Resolves the reference `j` after the whole file is built and hands the target to `apply`
// with the place to name in error lines; a broken reference is reported and not applied.
void DeferReference(const json& j, LoadContext& ctx,
                    std::function<void(GameObject& target, const std::string& where)> apply);
void SaveReference(const GameObject* target, json& out, SaveContext& ctx);
}  // namespace detail

template <class T>
struct FieldCodec<Handle<T>> {
    static constexpr const char* name = "reference {\"ref\": \"path\"}";
    static bool Load(const json& j, Handle<T>& v, LoadContext& ctx) {
        if (detail::IsNull(j)) {
            v.Reset();
            return true;
        }
        if (!detail::IsReference(j)) return false;
        detail::DeferReference(j, ctx, [&](GameObject& target, const std::string& where) {
            if constexpr (std::is_same_v<T, GameObject>) {
                v = &target;
            } else {
                T* t = target.template GetComponent<T>();
                if (!t)
                    ctx.ErrorAt(where,
                                "referenced object '" + target.name() + "' has no " + T::StaticType().name);
                v = t;
            }
        });
        return true;
    }
    static void Save(const Handle<T>& v, json& out, SaveContext& ctx) {
        T* t = v.Get();
        if (!t) {
            detail::SetNull(out);
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>)
            detail::SaveReference(t, out, ctx);
        else
            detail::SaveReference(&t->gameObject(), out, ctx);
    }
};

namespace detail {
// Adds a field to `info`: `load` answers false on a type mismatch, which is reported as
// "should be <typeName>, not <what it is>"; `save` writes the value into a null `out`.
void AddField(TypeInfo& info, const char* fieldName, const char* typeName,
              std::function<bool(Component&, const json&, LoadContext&)> load,
              std::function<void(const Component&, json& out, SaveContext&)> save);
}  // namespace detail

template <class C>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& Field(const char* fieldName, F C::*member) {
        detail::AddField(
            info_, fieldName, FieldCodec<F>::name,
            [member](Component& c, const json& value, LoadContext& ctx) {
                return FieldCodec<F>::Load(value, static_cast<C&>(c).*member, ctx);
            },
            [member](const Component& c, json& out, SaveContext& ctx) {
                FieldCodec<F>::Save(static_cast<const C&>(c).*member, out, ctx);
            });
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

#define MS_REGISTER_COMPONENT(Class)                                          \
    const ::ms::TypeInfo& Class::StaticType() {                               \
        static const ::ms::TypeInfo info = ::ms::MakeTypeInfo<Class>(#Class); \
        return info;                                                          \
    }                                                                         \
    static const ::ms::TypeRegistrar ms_type_registrar_##Class(Class::StaticType());
