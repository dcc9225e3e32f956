#pragma once
// A surface the hero never slides down nor jumps off, however it touches it from the
// side: crates that fall and push, bridges that give way. The hero's wall check asks the
// object it touches for a component implementing this marker.
namespace ms {

class INotAWall {
  public:
    virtual ~INotAWall() = default;
};

}  // namespace ms
