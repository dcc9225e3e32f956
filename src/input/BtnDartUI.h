#pragma once
// The on-screen throw button: its press throws a normal dart through
// ControllerInput::RangeAttack(false), its label shows the dart stock
// (GlobalValue::Bullets), and while the stock is empty it grows a free dart every
// `timeMakeNewDart` seconds of scaled time, the radial `image` filling up as it grows.
// With a dart in stock the fill is full and the growth starts over from the beginning.
//
// The throw is wired on the first frame (not in the level data) so there is one road to
// it. It goes on the press, not the release, like every other action button of the panel:
// the dart leaves when the thumb lands.
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class Image;
class Text;

class BtnDartUI : public Component {
    MS_COMPONENT(BtnDartUI, Component)
  public:
    Handle<Text> dartTxt;
    float timeMakeNewDart = 3;  // seconds per free dart while the stock is empty
    Handle<Image> image;        // the regrowth fill

    float coolDownCounter() const { return coolDownCounter_; }

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<BtnDartUI>& t);

  private:
    float coolDownCounter_ = 0;  // seconds until the next free dart
    int shown_ = -1;             // the stock the label shows
};

}  // namespace ms
