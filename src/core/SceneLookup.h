#pragma once
// Finding components of classes this code does not include: by their registered type
// name, through the engine's type table. The level controller and the level loader use
// it for components of other subsystems that they only need to find (the follow camera).
// Prefer a typed interface in core/ wherever code calls what it finds; a name no class
// registers logs one warning per name.
#include <string_view>

namespace ms {

class Component;
class Scene;

class SceneLookup {
  public:
    // The first component on an active object whose class is, or derives from, the class
    // registered as `typeName`; null when there is none or no such class is registered.
    static Component* FindByTypeName(Scene& scene, std::string_view typeName);
};

}  // namespace ms
