#pragma once
// A zone the player's trigger contact reports to: when the playing player enters its
// collider, OnContactPlayer is called once per entry. The base does nothing; subclasses
// (obstacle wake-up, dialogue starters) give it a meaning.
#include "platform/scene/Component.h"

namespace ms {

class TriggerEvent : public Component {
    MS_COMPONENT(TriggerEvent, Component)
  public:
    virtual void OnContactPlayer() {}
    static void Reflect(TypeBuilder<TriggerEvent>& t);
};

}  // namespace ms
