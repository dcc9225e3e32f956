#pragma once
// Lends a trigger collider to another object: when the playing hero enters or stays in
// this object's trigger, the hero's trigger-area rules (Player::ContactEnter and
// ContactStay) are applied to `target` instead, so a zone can be a child collider of the
// object that carries the TriggerEvent, ScrollItem, ItemType or the tags. With no target,
// or this object as target, it does nothing: the hero's own contact already answers.
#include "platform/scene/Component.h"

namespace ms {

class PlayerContactRelay : public Component {
    MS_COMPONENT(PlayerContactRelay, Component)
  public:
    Handle<GameObject> target;

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<PlayerContactRelay>& t);

  private:
    // The object answering for this one, or null when that is this object itself.
    GameObject* Redirected() const;
};

}  // namespace ms
