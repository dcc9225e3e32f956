#pragma once
// One end of a teleporter pair: the playing player entering its trigger collider is sent
// to the other end by the pair's Teleport.
#include "platform/scene/Component.h"

namespace ms {

class Teleport;

class TeleportPoint : public Component {
    MS_COMPONENT(TeleportPoint, Component)
  public:
    Handle<::ms::Teleport> Teleport;  // the pair this point belongs to

    void OnTriggerEnter2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<TeleportPoint>& t);
};

}  // namespace ms
