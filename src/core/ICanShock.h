#pragma once
// Status effect: electric shock. Implemented by enemies.
namespace ms {

class GameObject;

class ICanShock {
  public:
    virtual ~ICanShock() = default;
    // damage: hit points of the shock; instigator may be null, valid only during the call.
    virtual void Shoking(float damage, GameObject* instigator) = 0;
};

}  // namespace ms
