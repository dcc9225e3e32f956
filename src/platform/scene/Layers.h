#pragma once
// The 32 named layers and the tag names of the game. The names are data
// (data/project.json); code looks layers up by name at run time.
#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

struct LayerMask {
    uint32_t bits = 0;
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
    static constexpr LayerMask Everything() { return {0xffffffffu}; }
    static constexpr LayerMask Layer(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
};

class Layers {
  public:
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // Unknown names are skipped with a warning.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static LayerMask GetMask(const std::vector<std::string>& names);

    static bool IsKnownTag(std::string_view tag);
    static const std::vector<std::string>& Tags();

    // Reads {"layers": [32 names or ""], "tags": [...]}; logs and keeps the built-in names
    // (layer 0 "Default") on any error.
    static bool Load(const std::filesystem::path& file);
    static void Set(const std::array<std::string, 32>& layerNames, std::vector<std::string> tags);
};

}  // namespace ms
