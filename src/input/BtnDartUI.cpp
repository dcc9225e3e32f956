/*
 * Wires the throw button to the input router once in Start, then on each Update copies the dart
 * stock to the label and runs the regrowth timer. GlobalValue holds the stock; this component
 * reads it and adds one dart when the timer runs out.
 */
#include "input/BtnDartUI.h"

#include <algorithm>
#include <string>

#include "core/GlobalValue.h"
#include "input/ControllerInput.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ms {

MS_REGISTER_COMPONENT(BtnDartUI)

void BtnDartUI::Reflect(TypeBuilder<BtnDartUI>& t) {
    t.Field("dartTxt", &BtnDartUI::dartTxt)
        .Field("timeMakeNewDart", &BtnDartUI::timeMakeNewDart)
        .Field("image", &BtnDartUI::image);
}

void BtnDartUI::Start() {
    coolDownCounter_ = timeMakeNewDart;
    Button* button = GetComponent<Button>();
    ControllerInput* router = ControllerInput::Instance.Get();
    if (!button || !router) {
        Log::Warning(LogPrefix() + ": " +
                     (button ? "no ControllerInput in the scene" : "no Button on the object") +
                     "; the button throws nothing");
        return;
    }
    UICall call;
    call.target = &router->gameObject();
    call.method = "RangeAttack";
    call.arg = false;
    button->onPress.push_back(std::move(call));
}

void BtnDartUI::Update() {
    const int darts = GlobalValue::Bullets();
    if (Text* label = dartTxt.Get(); label && darts != shown_) {
        label->text = std::to_string(darts);
        shown_ = darts;
    }
    Image* fill = image.Get();
    if (darts > 0) {
        if (fill) fill->fillAmount = 1;
        coolDownCounter_ = timeMakeNewDart;
        return;
    }
    coolDownCounter_ -= Time::deltaTime();
    // The elapsed share: with 3 s in total and 1.2 s left, (3 - 1.2) / 3 = 0.6. A time of 0 or
    // less counts as full, which avoids dividing by zero.
    const float grown = timeMakeNewDart > 0 ? (timeMakeNewDart - coolDownCounter_) / timeMakeNewDart : 1.f;
    if (fill) fill->fillAmount = std::clamp(grown, 0.f, 1.f);
    if (coolDownCounter_ <= 0) {
        if (fill) fill->fillAmount = 1;
        // The timer is not reset here; the branch above does that on an Update that finds darts in
        // stock.
        GlobalValue::SetBullets(darts + 1);
    }
}

}  // namespace ms
