/*
 * Draws one tile layer of a Tiled map through a RenderLayerCache. The first Draw calls Build,
 * which loads the map, finds the layer, records a sprite for each drawable cell in a DrawList and
 * hands that list to the cache; later draws reuse cache_. Build reads the map, the layer name and
 * the object's position, while Draw reads colour, opacity and sorting afresh each time. OnEnable
 * and OnDisable add the component to the scene's RenderWorld and remove it.
 */
#include "platform/render/TilemapRenderer.h"

#include <map>

#include "platform/log/Log.h"
#include "platform/render/Camera2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/ImageCache.h"
#include "platform/render/RenderLayerCache.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/tiled/TiledMap.h"

namespace ms {

MS_REGISTER_COMPONENT(TilemapRenderer)

void TilemapRenderer::Reflect(TypeBuilder<TilemapRenderer>& t) {
    t.Field("map", &TilemapRenderer::map)
        .Field("layer", &TilemapRenderer::layer)
        .Field("sortingLayerName", &TilemapRenderer::sortingLayerName)
        .Field("sortingOrder", &TilemapRenderer::sortingOrder)
        .Field("opacity", &TilemapRenderer::opacity)
        .Field("color", &TilemapRenderer::color);
}

TilemapRenderer::TilemapRenderer() = default;
TilemapRenderer::~TilemapRenderer() = default;

void TilemapRenderer::OnEnable() {
    // The cast selects the WorldDrawable base, so OnDisable removes the same pointer that was
    // added.
    scene().Service<RenderWorld>().Add(static_cast<WorldDrawable*>(this));
}
void TilemapRenderer::OnDisable() {
    scene().Service<RenderWorld>().Remove(static_cast<WorldDrawable*>(this));
}

namespace {
// Maps are shared by every layer that draws from them.
std::shared_ptr<const TiledMap> LoadMap(const std::string& path) {
    // Weak pointers keep no map alive: once the last shared_ptr to a map is gone, the next call
    // loads the file again. A failed load stores nothing usable, so a later call tries again.
    static std::map<std::string, std::weak_ptr<const TiledMap>> cache;
    if (auto p = cache[path].lock()) return p;
    auto file = Paths::Resolve(path);
    if (!file) return nullptr;
    auto loaded = TiledMap::Load(*file);
    if (!loaded) return nullptr;
    auto shared = std::make_shared<const TiledMap>(std::move(*loaded));
    cache[path] = shared;
    return shared;
}
}  // namespace

void TilemapRenderer::Build(RenderContext& ctx) {
    auto tiled = LoadMap(map);
    if (!tiled) {
        Log::Error("TilemapRenderer on '" + name() + "': cannot load map '" + map + "'");
        // Makes Draw return early from now on; otherwise each frame would retry the load and log
        // the error again.
        failed_ = true;
        return;
    }
    const TiledMap::Layer* l = nullptr;
    // The loop does not stop at a match, so of several tile layers with this name the last is
    // used.
    for (const auto& candidate : tiled->layers)
        if (candidate.kind == TiledMap::LayerKind::Tiles && candidate.name == layer) l = &candidate;
    if (!l) {
        Log::Error("TilemapRenderer on '" + name() + "': map '" + map + "' has no tile layer '" + layer +
                   "'");
        failed_ = true;
        return;
    }
    // Tiles are drawn in world units relative to this object's position at build time.
    DrawList content(DrawSpace::World);
    const Vec2 origin = transform().position();
    const auto cell = tiled->CellSize();
    const float ppu = static_cast<float>(tiled->PixelsPerUnitX());
    for (int row = 0; row < l->height; ++row)
        for (int col = 0; col < l->width; ++col) {
            const uint32_t gid = l->GidAt(col, row);
            // In Tiled, gid 0 marks an empty cell.
            if (gid == 0) continue;
            TiledMap::TileRef ref = tiled->Resolve(gid);
            if (!ref) continue;
            const TiledMap::Tileset& ts = *ref.tileset;
            Sprite s;
            // An image collection has a separate picture per tile, while other tilesets are cut
            // from one sheet.
            if (ts.IsImageCollection()) {
                const TiledMap::Tile* tile = ts.FindTile(ref.tileId);
                if (!tile) continue;
                s = ctx.images.Get(tile->imagePath.string());
            } else {
                Sprite sheet = ctx.images.Get(ts.imagePath.string(), ts.imageWidth, ts.imageHeight);
                if (!sheet.IsValid() || sheet.placeholder) continue;
                const auto r = ts.SourceRect(ref.tileId);
                s = sheet.Sub(r.x, r.y, r.width, r.height);
            }
            if (!s.IsValid()) continue;
            // Tiles sit on the bottom-left of their cell; taller tiles stand up out of it.
            s = s.WithPivot({0.5f, 0.5f}).WithPixelsPerUnit(ppu);
            const auto min = tiled->CellMin(col, row);
            SpriteDraw d;
            // The pivot is the sprite's centre, so half its size is added to keep its bottom-left
            // corner on the cell's. At 32 pixels per unit, a 32 x 64 tile is placed at min + (0.5,
            // 1).
            d.position = origin + Vec2{static_cast<float>(min.x + s.w / ppu / 2),
                                       static_cast<float>(min.y + s.h / ppu / 2)};
            d.flipX = ref.flipHorizontal;
            d.flipY = ref.flipVertical;
            if (ref.flipDiagonal) {
                // A diagonal flip is a quarter turn plus a mirror.
                d.rotation = 90;
                d.flipX = !d.flipX;
            }
            // The map layer's own opacity goes into the recorded tiles; the component's opacity is
            // applied in Draw, so the two multiply.
            d.tint = Color(1, 1, 1, static_cast<float>(l->opacity));
            content.DrawSprite(s, d);
            ++tileCount_;
        }
    (void)cell;
    // Tiled counts rows downwards, so the last row is the lowest one and gives the bottom edge.
    const auto bottomLeft = tiled->CellMin(0, tiled->height - 1);
    const auto size = tiled->CellSize();
    // The extra 8 world units of height leave room above the top row for tiles taller than their
    // cell: 20 rows of height 1 give 28.
    DrawRect bounds{origin.x + static_cast<float>(bottomLeft.x), origin.y + static_cast<float>(bottomLeft.y),
                    static_cast<float>(tiled->width * size.x),
                    static_cast<float>(tiled->height * size.y + 8)};
    RenderLayerCache::Options options;
    // The resolution is taken from the camera at build time, and Draw does not update it.
    options.pixelsPerUnit = ctx.camera.PixelsPerUnit();
    cache_ = std::make_unique<RenderLayerCache>(ctx.renderer, std::move(content), bounds, options);
    cache_->BuildAll();
}

void TilemapRenderer::Draw(RenderContext& ctx) {
    if (failed_) return;
    if (!cache_) Build(ctx);
    // Still empty when Build has just failed.
    if (!cache_) return;
    Color tint = color;
    // Changes a local copy, so the fade does not build up from frame to frame: colour alpha 0.5
    // with opacity 0.5 gives 0.25 each time.
    tint.a *= opacity;
    cache_->Draw(ctx.world, ctx.view, {SortingLayers::IndexOf(sortingLayerName), sortingOrder}, tint);
}

}  // namespace ms
