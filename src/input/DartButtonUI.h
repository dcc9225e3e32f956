#pragma once
// A menu button that plays the dart effect before it acts: a click starts the effect
// (DartButtonManager) and, once the effect is over, calls `message` on `target` with
// `setValue` as its argument. A click while another dart flies does nothing. Without a
// manager in the scene the button acts at once.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ms {

class DartButtonUI : public Component {
    MS_COMPONENT(DartButtonUI, Component)
  public:
    Handle<GameObject> target;
    std::string message = "Message";
    bool setValue = false;

    void OnClick();
    // Unsubscribes, then calls `message` on `target` (nothing when it has no such operation).
    void CallFunction();
    bool isWaiting() const { return subscription_ != 0; }

    void Start() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<DartButtonUI>& t);

  private:
    int subscription_ = 0;
};

}  // namespace ms
