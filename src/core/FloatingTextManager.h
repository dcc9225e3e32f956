#pragma once
// Shows floating texts from the level's pool: the FloatingText template must be
// registered in the SpawnSystemHelper of the scene.
#include "core/FloatingTextParameter.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"

namespace ms {

class FloatingTextManager : public Component {
    MS_COMPONENT(FloatingTextManager, Component)
  public:
    static inline Handle<FloatingTextManager> Instance;

    PrefabRef FloatingText;

    // Shows para.message at ownerPosition + para.localTextOffset (world units), under the
    // in-game menu object, in para.textColor.
    void ShowText(const FloatingTextParameter& para, Vec2 ownerPosition);

    void Awake() override;
    static void Reflect(TypeBuilder<FloatingTextManager>& t);
};

}  // namespace ms
