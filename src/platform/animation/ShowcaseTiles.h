#pragma once
// Showcase support: a small block of tiles cut from a tileset sheet, for scenes that show
// art without a level map (levels draw their tile layers with TilemapRenderer). The
// object's position is the top-left corner of the first row; one tile is one world unit.
#include <string>
#include <vector>

#include "platform/render/RenderWorld.h"
#include "platform/scene/Component.h"

namespace ms {

class ShowcaseTiles : public Component, public WorldDrawable {
    MS_COMPONENT(ShowcaseTiles, Component)
  public:
    std::string sheet = "art/world1/tiles.svg";
    int columns = 8;    // tiles per row of the sheet
    int tileSize = 64;  // pixels
    // Tile indexes of the sheet, rows from the top; -1 leaves a cell empty.
    std::vector<std::vector<int>> rows;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Draw(RenderContext& context) override;
    static void Reflect(TypeBuilder<ShowcaseTiles>& t);
};

}  // namespace ms
