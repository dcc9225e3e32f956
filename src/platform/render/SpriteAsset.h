#pragma once
// A sprite named in data: an image path under data/ plus how it sits in the world. The
// render module turns it into atlas pixels when it first draws it; components and
// animations only hold the name, so game code never touches textures.
#include <string>

#include "platform/math/Vec2.h"
#include "platform/scene/Reflect.h"

namespace ms {

struct SpriteAsset {
    std::string path;            // "art/hero/hero1/idle_0.svg"; empty draws nothing
    Vec2 pivot{0.5f, 0.5f};      // normalised, (0,0) bottom-left
    float pixelsPerUnit = 64.f;  // art is drawn at 64 px per world unit
    float scale = 1.f;           // raster scale of an SVG relative to its own size

    bool empty() const { return path.empty(); }
    bool operator==(const SpriteAsset&) const = default;
};

// "path" or {"path": ..., "pivot": [x, y], "pixelsPerUnit": n, "scale": s}.
template <>
struct FieldCodec<SpriteAsset> {
    static constexpr const char* name = "sprite (path or {\"path\", \"pivot\", \"pixelsPerUnit\"})";
    static bool Load(const json& j, SpriteAsset& v, LoadContext& ctx);
    static void Save(const SpriteAsset& v, json& out, SaveContext& ctx);
};

}  // namespace ms
