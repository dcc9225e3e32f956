/*
 * Copies the saved coin balance into a text label that Start looks up when none is set, with
 * shown_ holding the last value written.
 */
#include "ui/CoinBalanceText.h"

#include <string>

#include "core/GlobalValue.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Text.h"

namespace ms {

MS_REGISTER_COMPONENT(CoinBalanceText)

void CoinBalanceText::Reflect(TypeBuilder<CoinBalanceText>& t) {
    t.Field("text", &CoinBalanceText::text);
}

void CoinBalanceText::Start() {
    if (!text) text = gameObject().GetComponent<Text>();
    if (!text) Log::Warning(LogPrefix() + ": no Text to write the coin balance to");
}

void CoinBalanceText::Update() {
    const int coins = GlobalValue::SavedCoins();
    Text* label = text.Get();
    // Without a label shown_ is left alone, so a Text assigned later is filled on the next Update.
    if (!label || coins == shown_) return;
    label->text = std::to_string(coins);
    shown_ = coins;
}

}  // namespace ms
