/*
 * Reads a component's field as JSON through its reflected type and narrows it to an int, bool or
 * string. A caller can Find a field once and keep the pointer for repeated reads. The typed
 * readers go through Read.
 */
#include "ui/FieldReader.h"

#include <nlohmann/json.hpp>

#include "platform/scene/Reflect.h"

namespace ms {

const FieldInfo* FieldReader::Find(const Component& component, std::string_view field) {
    return component.GetType().FindField(field);
}

nlohmann::json FieldReader::Read(const Component& component, const FieldInfo* field) {
    // This makes a JSON null, which fails the type tests in the typed readers, so a null field
    // pointer ends as their fallback.
    if (!field) return nullptr;
    SaveContext ctx;
    return field->save(component, ctx);
}

nlohmann::json FieldReader::Read(const Component& component, std::string_view field) {
    return Read(component, Find(component, field));
}

int FieldReader::ReadInt(const Component& component, const FieldInfo* field, int fallback) {
    const nlohmann::json v = Read(component, field);
    if (v.is_number_integer()) return v.get<int>();
    // A bool reads as 1 or 0, but a floating-point value such as 2.0 is no integer here and gives
    // the fallback.
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    return fallback;
}

bool FieldReader::ReadBool(const Component& component, const FieldInfo* field, bool fallback) {
    const nlohmann::json v = Read(component, field);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return v.get<int>() != 0;
    return fallback;
}

std::string FieldReader::ReadString(const Component& component, const FieldInfo* field,
                                    std::string fallback) {
    const nlohmann::json v = Read(component, field);
    return v.is_string() ? v.get<std::string>() : fallback;
}

}  // namespace ms
