/*
 * Copies the saved coin balance into its label every frame, so a purchase made elsewhere in the
 * menu shows without any notification; with no label assigned it does nothing.
 */
#include "ui/MainMenuUpdateCoins.h"

#include <string>

#include "core/GlobalValue.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ms {

MS_REGISTER_COMPONENT(MainMenuUpdateCoins)

void MainMenuUpdateCoins::Reflect(TypeBuilder<MainMenuUpdateCoins>& t) {
    t.Field("coins", &MainMenuUpdateCoins::coins);
}

void MainMenuUpdateCoins::Update() {
    if (Text* label = coins.Get()) label->text = std::to_string(GlobalValue::SavedCoins());
}

}  // namespace ms
