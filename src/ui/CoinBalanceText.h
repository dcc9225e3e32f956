#pragma once
// A label showing the saved coin balance where the HUD is not up, such as the
// level-finished panel (the HUD hides at the finish). Like the HUD's counters it re-reads
// GlobalValue every frame and rewrites the label only when the balance changed.
#include "platform/scene/Component.h"

namespace ms {

class Text;

class CoinBalanceText : public Component {
    MS_COMPONENT(CoinBalanceText, Component)
  public:
    Handle<Text> text;  // default: the Text on this object

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<CoinBalanceText>& t);

  private:
    int shown_ = -1;  // no balance is negative, so the first frame always writes
};

}  // namespace ms
