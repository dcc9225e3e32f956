#pragma once
// Draws one tile layer of a Tiled map. The layer is static: its tiles are drawn once into
// large cached textures (RenderLayerCache) and each frame copies the few chunks in view.
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Component.h"

namespace ms {

class RenderLayerCache;
class TiledMap;

class TilemapRenderer : public Component, public WorldDrawable {
    MS_COMPONENT(TilemapRenderer, Component)
  public:
    std::string map;    // .tmj path under data/
    std::string layer;  // layer name
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    float opacity = 1;
    Color color = Color::White();

    TilemapRenderer();
    ~TilemapRenderer() override;
    void OnEnable() override;
    void OnDisable() override;
    void Draw(RenderContext& context) override;
    // Number of tiles the layer draws (0 before its first frame on screen).
    int tileCount() const { return tileCount_; }
    static void Reflect(TypeBuilder<TilemapRenderer>& t);

  private:
    void Build(RenderContext& context);
    std::unique_ptr<RenderLayerCache> cache_;
    bool failed_ = false;
    int tileCount_ = 0;
};

}  // namespace ms
