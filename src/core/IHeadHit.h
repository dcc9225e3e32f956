#pragma once
// A block the hero bumps from below with its head (a jump into a question block, a
// breakable crate seen from under it). The hero's head rays call the first component of
// the hit object that implements this, once per bump.
namespace ms {

class IHeadHit {
  public:
    virtual ~IHeadHit() = default;
    virtual void OnHeadHit() = 0;
};

}  // namespace ms
