/*
 * Plays the reveal on the panel shown when a level is finished. Start launches one routine that
 * chooses between the boss and the scroll layout, pauses, and on a normal level brings up the
 * collected scrolls one after another, each with its sound. A boss level leaves the routine early
 * and never reaches the scroll loop.
 */
#include "ui/Menu_Gamefinish.h"

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "core/LevelMapType.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(Menu_Gamefinish)

namespace {
void Show(const Handle<GameObject>& o, bool show) {
    if (GameObject* g = o.Get()) g->SetActive(show);
}
}  // namespace

void Menu_Gamefinish::Reflect(TypeBuilder<Menu_Gamefinish>& t) {
    t.Field("Buttons", &Menu_Gamefinish::Buttons)
        .Field("Next", &Menu_Gamefinish::Next)
        .Field("ScrollHolder", &Menu_Gamefinish::ScrollHolder)
        .Field("BossHolder", &Menu_Gamefinish::BossHolder)
        .Field("scroll1", &Menu_Gamefinish::scroll1)
        .Field("scroll2", &Menu_Gamefinish::scroll2)
        .Field("scroll3", &Menu_Gamefinish::scroll3)
        .Field("soundScroll1", &Menu_Gamefinish::soundScroll1)
        .Field("soundScroll2", &Menu_Gamefinish::soundScroll2)
        .Field("soundScroll3", &Menu_Gamefinish::soundScroll3);
}

void Menu_Gamefinish::Awake() {
    Show(Buttons, false);
}

void Menu_Gamefinish::Start() {
    StartRoutine(Reveal());
}

Routine Menu_Gamefinish::Reveal() {
    const bool boss = LevelMapType::IsBossFight(scene());
    Show(ScrollHolder, !boss);
    Show(BossHolder, boss);
    Show(Buttons, true);
    // Hidden before the first pause, so icons left active in the scene do not show ahead of their
    // turn.
    for (const Handle<GameObject>* s : {&scroll1, &scroll2, &scroll3}) Show(*s, false);
    co_await WaitForSeconds{kFirstPause};
    if (boss) {
        co_await WaitForSeconds{kBossPause};
        Show(Buttons, true);
        co_return;
    }
    const std::pair<const Handle<GameObject>*, const AudioClipRef*> scrolls[] = {
        {&scroll1, &soundScroll1}, {&scroll2, &soundScroll2}, {&scroll3, &soundScroll3}};
    for (int n = 1; n <= 3; ++n) {
        // A scroll that was not taken costs no time: with only 1 and 3 collected, the third
        // appears one kPerScroll after the first.
        if (!GlobalValue::IsScrollLevelAte(n)) continue;
        // Scroll numbers start at 1 and the array at 0, hence n - 1.
        const auto& [icon, sound] = scrolls[n - 1];
        Show(*icon, true);
        // A missing clip or SoundManager only silences the step; the icon and its pause stay the
        // same.
        if (!sound->empty() && SoundManager::Instance) SoundManager::PlaySfx(*sound);
        co_await WaitForSeconds{kPerScroll};
    }
    Show(Buttons, true);
}

}  // namespace ms
