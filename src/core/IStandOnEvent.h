#pragma once
// Something that reacts when a character stands on it (springs, pressure switches,
// crumbling platforms, bridges). Characters ask the object under them, the closest ground
// hit of their motor, for an implementer.
namespace ms {

class GameObject;

class IStandOnEvent {
  public:
    virtual ~IStandOnEvent() = default;
    // instigator: the standing character's object, valid only during the call.
    virtual void StandOnEvent(GameObject& instigator) = 0;
};

}  // namespace ms
