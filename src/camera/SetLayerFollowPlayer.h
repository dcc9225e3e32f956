#pragma once
// Keeps the drawing layer of an effect equal to the player's current physics layer name,
// so an effect attached to the player sorts with it (the sorting layers of
// data/project.json carry the same names where this is used). It drives every sprite
// renderer on its object and below it, collected on the first frame.
#include <vector>

#include "platform/scene/Component.h"

namespace ms {

class SpriteRenderer;

class SetLayerFollowPlayer : public Component {
    MS_COMPONENT(SetLayerFollowPlayer, Component)
  public:
    std::vector<Handle<SpriteRenderer>> spriteRenderers;

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<SetLayerFollowPlayer>& t);

  private:
    GameObject* PlayerObject() const;
};

}  // namespace ms
