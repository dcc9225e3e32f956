#pragma once
// A zone the player's trigger contact reports to: when the playing player enters its
// collider, OnContactPlayer is called once per entry. The base does nothing; subclasses
// (obstacle wake-up, dialogue starters) give it a meaning.
#include "core/IPlayerContact.h"
#include "platform/scene/Component.h"

namespace ms {

class TriggerEvent : public Component, public IPlayerContact {
    MS_COMPONENT(TriggerEvent, Component)
  public:
    virtual void OnContactPlayer() {}
    void OnPlayerContactEnter() override { OnContactPlayer(); }
    static void Reflect(TypeBuilder<TriggerEvent>& t);
};

}  // namespace ms
