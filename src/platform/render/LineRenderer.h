#pragma once
// A polyline of `width` world units through `points` (world space, or local to the object
// when `useWorldSpace` is false), e.g. laser beams and ropes.
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Component.h"

namespace ms {

class LineRenderer : public Component, public WorldDrawable {
    MS_COMPONENT(LineRenderer, Component)
  public:
    std::vector<Vec2> points;
    float width = 0.1f;
    Color color = Color::White();
    bool useWorldSpace = true;
    bool loop = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void SetPosition(size_t index, Vec2 p);
    void OnEnable() override;
    void OnDisable() override;
    void Draw(RenderContext& context) override;
    static void Reflect(TypeBuilder<LineRenderer>& t);

  private:
    std::vector<Vec2> scratch_;
};

}  // namespace ms
