/*
 * Resolves the saved identity into one of the templates in Characters, on a single holder object
 * that outlives scene loads. Awake first settles which holder stays and only then does the lookup,
 * so a choice saved later reaches CharacterPicked only through another GetPickedCharacter call.
 */
#include "core/CharacterHolder.h"

#include "core/GlobalValue.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(CharacterHolder)

void CharacterHolder::Reflect(TypeBuilder<CharacterHolder>& t) {
    t.Field("CharacterPicked", &CharacterHolder::CharacterPicked)
        .Field("Characters", &CharacterHolder::Characters);
    t.Method("GetPickedCharacter", &CharacterHolder::GetPickedCharacter);
}

void CharacterHolder::Awake() {
    if (Instance && Instance.Get() != this) {
        scene().Destroy(&gameObject());
        return;
    }
    Instance = this;
    scene().DontDestroyOnLoad(gameObject());
    GetPickedCharacter();
}

void CharacterHolder::GetPickedCharacter() {
    CharacterPicked = {};
    const int saved = GlobalValue::GetInt(GlobalValue::ChoosenCharacterInstanceID, 0);
    for (const PrefabRef& c : Characters) {
        // An empty slot is passed over before its identity is compared with the saved value, which
        // reads as 0 when nothing was stored.
        if (c.IsSet() && c.identity() == saved) {
            CharacterPicked = c;
            return;
        }
    }
}

}  // namespace ms
