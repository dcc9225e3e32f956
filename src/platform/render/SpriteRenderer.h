#pragma once
// Draws a sprite at its object's transform in the world pass. Sorting: the sorting layer
// (one of SortingLayers' fixed names, back to front "Background", "Default", "Foreground",
// "Effects", "UI"; an unknown name sorts as "Default"), then `sortingOrder`, then the order
// renderers were enabled in. The material is a blend mode plus a tint over `color`.
#include "platform/math/Color.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Component.h"

namespace ms {

class SpriteRenderer : public Component, public WorldDrawable {
    MS_COMPONENT(SpriteRenderer, Component)
  public:
    SpriteAsset sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    BlendMode blend = BlendMode::Alpha;
    Color materialTint = Color::White();

    int sortingLayer() const;
    void OnEnable() override;
    void OnDisable() override;
    void Draw(RenderContext& context) override;
    static void Reflect(TypeBuilder<SpriteRenderer>& t);
};

// Sorting layer names, in drawing order (first is drawn first).
class SortingLayers {
  public:
    static int IndexOf(std::string_view name);  // unknown names draw with "Default"
    static void Set(std::vector<std::string> names);
};

}  // namespace ms
