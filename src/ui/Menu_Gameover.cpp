/*
 * Forwards the retry press to GameManager::ResetLevel, looking the manager up through its shared
 * handle at the moment of the press; with no manager the press only logs a warning.
 */
#include "ui/Menu_Gameover.h"

#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Text.h"

namespace ms {

MS_REGISTER_COMPONENT(Menu_Gameover)

void Menu_Gameover::Reflect(TypeBuilder<Menu_Gameover>& t) {
    t.Field("attemptTxt", &Menu_Gameover::attemptTxt);
    t.Method("TryAgain", &Menu_Gameover::TryAgain);
}

void Menu_Gameover::TryAgain() {
    if (GameManager* game = GameManager::Instance.Get())
        game->ResetLevel();
    else
        Log::Warning(LogPrefix() + ": no GameManager in the scene; the retry is skipped");
}

}  // namespace ms
