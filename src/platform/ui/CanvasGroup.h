#pragma once
// Alpha, interactable and blocks-input flags for an element and everything under it; the
// flags of nested groups combine (alpha multiplies; either false wins).
#include "platform/scene/Component.h"

namespace ms {

class CanvasGroup : public Component {
    MS_COMPONENT(CanvasGroup, Component)
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Whether `element` is on and no group above it (or on it) withholds interaction.
    static bool AllowsInteraction(const Component& element);
    static void Reflect(TypeBuilder<CanvasGroup>& t);
};

}  // namespace ms
