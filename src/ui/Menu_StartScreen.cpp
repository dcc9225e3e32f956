/*
 * Fills the two labels once, in Start, from GlobalValue, so a later change of level or attempts
 * does not reach them; either label may be missing.
 */
#include "ui/Menu_StartScreen.h"

#include <string>

#include "core/GlobalValue.h"
#include "platform/scene/Reflect.h"
#include "platform/text/TextTable.h"
#include "platform/ui/Text.h"

namespace ms {

MS_REGISTER_COMPONENT(Menu_StartScreen)

void Menu_StartScreen::Reflect(TypeBuilder<Menu_StartScreen>& t) {
    t.Field("attempts", &Menu_StartScreen::attempts).Field("worldTxt", &Menu_StartScreen::worldTxt);
}

void Menu_StartScreen::Start() {
    Text* world = worldTxt.Get();
    Text* tries = attempts.Get();
    // Tested first so that -1 is never formatted as a level number.
    if (GlobalValue::levelPlaying == -1) {
        if (world) world->text = "游戏测试";
        if (tries) tries->text.clear();
        return;
    }
    if (world) world->text = TrFormat("关卡: {0}", {std::to_string(GlobalValue::levelPlaying)});
    if (tries) tries->text = TrFormat("闯关次数: {0}", {std::to_string(GlobalValue::Attempt())});
}

}  // namespace ms
