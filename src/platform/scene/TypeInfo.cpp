/*
 * Finds component descriptions by name and walks the base chain of a type for its fields, methods
 * and ancestry. The registry keeps pointers, not copies, so a registered TypeInfo must outlive its
 * use there.
 */
#include "platform/scene/TypeInfo.h"

#include <algorithm>
#include <map>

namespace ms {
namespace {
// Built on first use, so a TypeRegistrar in another file can register during static
// initialisation, whatever the order.
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    return types;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(methodName);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

// Compares addresses, so each class needs a single TypeInfo object. A type is also itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// Collects the chain from derived to base, then reads it backwards. A shadowed name appears twice,
// and the pointers hold only while the `fields` vectors stay unchanged.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const FieldInfo& f : (*it)->fields) out.push_back(&f);
    return out;
}

// A second type with the same name replaces the first.
void TypeRegistry::Register(const TypeInfo& info) {
    Types()[info.name] = &info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

// The result is sorted by name, not by order of registration.
std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [k, v] : Types()) out.push_back(v);
    return out;
}

}  // namespace ms
