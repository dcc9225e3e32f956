#pragma once
// Reads a declared field of a component by its name, through the class's field table: the
// HUD and the menus use it for components of other subsystems whose headers they do not
// include (the player's health and god mode, the level's settings). The names are part of
// the contract with those classes' declarations.
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace ms {

class Component;
struct FieldInfo;

class FieldReader {
  public:
    FieldReader() = delete;

    // The field of that name on the component's class or its bases; null when it has none.
    static const FieldInfo* Find(const Component& component, std::string_view field);
    // The field's current value as data would write it; null when there is no such field.
    static nlohmann::json Read(const Component& component, const FieldInfo* field);
    static nlohmann::json Read(const Component& component, std::string_view field);

    // Typed reads with a fallback for a missing field or a value of another kind.
    static int ReadInt(const Component& component, const FieldInfo* field, int fallback);
    static bool ReadBool(const Component& component, const FieldInfo* field, bool fallback);
    static std::string ReadString(const Component& component, const FieldInfo* field, std::string fallback);
};

}  // namespace ms
