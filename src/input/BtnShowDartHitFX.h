#pragma once
// A button that shows a dart hitting where it was tapped and acts a moment later: a click
// makes `dartFX` (a UI element) at the pointer as a child of the button and calls
// `functionCall` on `targetScript` (no argument; nothing when it has no such operation)
// `timeCallFunction` seconds later. A new click starts the wait again; the button turning
// off cancels the call that was waiting.
#include <string>

#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ms {

class BtnShowDartHitFX : public Component {
    MS_COMPONENT(BtnShowDartHitFX, Component)
  public:
    PrefabRef dartFX;
    Handle<GameObject> targetScript;
    float timeCallFunction = 0.25f;
    std::string functionCall = "Play";

    void OnClick();
    void CallFunction();

    void Start() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<BtnShowDartHitFX>& t);
};

}  // namespace ms
