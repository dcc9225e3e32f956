/*
 * Draws a small grid of tiles, each cut from one sheet image by its index. While enabled, the
 * component is in the scene's RenderWorld, added and removed as the same WorldDrawable pointer.
 * Draw works everything out from the fields on each call, so nothing has to be rebuilt when rows
 * or sorting change.
 */
#include "platform/animation/ShowcaseTiles.h"

#include "platform/render/DrawList.h"
#include "platform/render/ImageCache.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(ShowcaseTiles)

void ShowcaseTiles::Reflect(TypeBuilder<ShowcaseTiles>& t) {
    t.Field("sheet", &ShowcaseTiles::sheet)
        .Field("columns", &ShowcaseTiles::columns)
        .Field("tileSize", &ShowcaseTiles::tileSize)
        .Field("rows", &ShowcaseTiles::rows)
        .Field("sortingLayerName", &ShowcaseTiles::sortingLayerName)
        .Field("sortingOrder", &ShowcaseTiles::sortingOrder);
}

void ShowcaseTiles::OnEnable() {
    scene().Service<RenderWorld>().Add(static_cast<WorldDrawable*>(this));
}
void ShowcaseTiles::OnDisable() {
    scene().Service<RenderWorld>().Remove(static_cast<WorldDrawable*>(this));
}

void ShowcaseTiles::Draw(RenderContext& context) {
    if (rows.empty() || columns <= 0 || tileSize <= 0) return;
    const Sprite whole = context.images.Get(Paths::ResolveCached(sheet));
    if (!whole.IsValid() || whole.placeholder) return;  // the image cache has said what is missing
    const int sheetRows = whole.h / tileSize;
    const Vec2 origin = transform().position();
    SpriteDraw d;
    d.key = {SortingLayers::IndexOf(sortingLayerName), sortingOrder};
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const int id = rows[y][x];
            // Skips empty cells and indexes past the last whole row of the sheet. With 8 columns,
            // 64-pixel tiles and a sheet 200 pixels high, sheetRows is 3, so only ids 0 to 23 are
            // drawn.
            if (id < 0 || id >= columns * sheetRows) continue;
            // With 8 columns of 64 pixels, id 10 is column 2 of row 1 and is cut from pixel (128,
            // 64).
            const Sprite tile =
                whole.Sub((id % columns) * tileSize, (id / columns) * tileSize, tileSize, tileSize)
                    .WithPivot({0, 1})
                    .WithPixelsPerUnit(static_cast<float>(tileSize));
            d.position = origin + Vec2{static_cast<float>(x), -static_cast<float>(y)};
            context.world.DrawSprite(tile, d);
        }
    }
}

}  // namespace ms
