#pragma once
// Status effect: freezing. Implemented by enemies.
namespace ms {

class GameObject;

class ICanFreeze {
  public:
    virtual ~ICanFreeze() = default;
    // instigator: who froze it; may be null, valid only during the call.
    virtual void Freeze(GameObject* instigator) = 0;
};

}  // namespace ms
