#pragma once
// Run-time description of a component class: its name, base, factory, declared fields
// (in declaration order) and its table of operations callable by name. One table serves
// scheduled calls, calls by name to every component of an object, animation events and
// UI button wiring.
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ms {

class Component;
class LoadContext;
class SaveContext;

// The optional argument of a call by name. Ints and floats convert into each other; a
// missing argument passes the parameter's zero value.
using MethodArg = std::variant<std::monostate, int, float, std::string, bool>;

struct FieldInfo {
    std::string name;
    std::string typeName;  // for messages and the inspector
    // Reads `value` into the field; on a type mismatch it reports through the context and
    // leaves the field as it was.
    std::function<void(Component&, const nlohmann::json& value, LoadContext&)> load;
    std::function<nlohmann::json(const Component&, SaveContext&)> save;
    // Set by TypeBuilder::Range; the loaders refuse data outside it.
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const MethodArg&)> call;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes
    std::vector<FieldInfo> fields;
    // Ordered with a transparent compare: animation events and messages find their method
    // by a string_view every frame, without building a key string.
    std::map<std::string, MethodInfo, std::less<>> methods;

    // Own fields first, then the bases' (so a derived class can shadow a name).
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    bool IsA(const TypeInfo& other) const;
    // Every field of the class and its bases, base fields first (declaration order).
    std::vector<const FieldInfo*> AllFields() const;
};

class TypeRegistry {
  public:
    static void Register(const TypeInfo& info);
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

struct TypeRegistrar {
    explicit TypeRegistrar(const TypeInfo& info) { TypeRegistry::Register(info); }
};

}  // namespace ms
