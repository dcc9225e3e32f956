#pragma once
// Status effect: burning. Implemented by enemies.
namespace ms {

class GameObject;

class ICanBurn {
  public:
    virtual ~ICanBurn() = default;
    // damage: hit points of the burn; instigator may be null, valid only during the call.
    virtual void Burning(float damage, GameObject* instigator) = 0;
};

}  // namespace ms
