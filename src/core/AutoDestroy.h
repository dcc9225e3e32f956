#pragma once
// Puts a shown object away after a delay: every time its object becomes active it waits
// destroyAfterTime seconds (scaled), then deactivates the object (onlyDisactive: a pooled
// copy returns to its pool) or destroys it. Deactivating earlier calls the wait off, and
// the next activation starts it afresh.
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class AutoDestroy : public Component {
    MS_COMPONENT(AutoDestroy, Component)
  public:
    bool onlyDisactive = false;
    float destroyAfterTime = 3;  // seconds

    void OnEnable() override;
    static void Reflect(TypeBuilder<AutoDestroy>& t);

  private:
    Routine PutAwayLater();
};

}  // namespace ms
