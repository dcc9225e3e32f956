#pragma once
// A fixed set of keys and buttons asked "did one go down this frame?". The paths are parsed
// once, when the set is made: a query by text would allocate on every frame of a talk or a
// picture.
#include <initializer_list>
#include <vector>

#include "platform/input/ControlPath.h"

namespace ms {

class PressedKeys {
  public:
    // Control paths such as "<Keyboard>/enter"; one that does not parse is left out.
    PressedKeys(std::initializer_list<const char*> names);
    bool AnyThisFrame() const;

  private:
    std::vector<ControlPath> paths_;
};

}  // namespace ms
