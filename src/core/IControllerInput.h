#pragma once
// What the level controller asks of the input router: to let go of any held move button
// when play resumes after a continue.
namespace ms {

class IControllerInput {
  public:
    virtual ~IControllerInput() = default;
    // -2 is the unconditional stop that releases any held move button.
    virtual void StopMove(int direction) = 0;
};

}  // namespace ms
