#pragma once
// The character the user picked, kept on an object of the boot scene that survives every
// scene load. The choice is saved as the picked template's identity
// ("ChoosenCharacterInstanceID"): a template's identity is a hash of its path, the same
// in every run, so the choice survives a restart.
#include <vector>

#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"

namespace ms {

class CharacterHolder : public Component {
    MS_COMPONENT(CharacterHolder, Component)
  public:
    static inline Handle<CharacterHolder> Instance;

    // The character to play, or none (every level keeps the player placed in its scene).
    PrefabRef CharacterPicked;
    std::vector<PrefabRef> Characters;  // every playable character

    // CharacterPicked := the first of Characters whose identity is the saved one, or none.
    void GetPickedCharacter();

    // A second holder (the boot scene loaded again) removes itself; the first one stays.
    void Awake() override;
    static void Reflect(TypeBuilder<CharacterHolder>& t);
};

}  // namespace ms
