#pragma once
// The art's frame indexes (art/hero/hero.sprites.json, art/effects/effects.sprites.json,
// ...): which frame files make each animation, at what rate, whether it loops, where its
// pivot is and which frames are marked (hitFrame, releaseFrame). Read once per path and
// kept for the run; clips reference their entries instead of copying frame lists.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace ms {

class SpriteIndex {
  public:
    // The index under data/, or nullptr (one error line per path for a missing or broken
    // file; later asks answer nullptr silently).
    static std::shared_ptr<const nlohmann::json> Load(std::string_view path);
    // An entry by a path of keys, "characters/hero1/states/run" or "effects/hit_spark";
    // nullptr when there is none.
    static const nlohmann::json* Entry(const nlohmann::json& index, std::string_view entryPath);
    static void ClearCache();
};

}  // namespace ms
