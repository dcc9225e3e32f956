/*
 * Plays a boss's death scene and ends the level. Run silences the game, sets off one series of
 * explosions before a white flash and another during it, then calls GameFinish and switches the
 * boss off. It keeps its own copy of the settings, but `boss`, `random` and `explosions` are
 * references, so their owner must outlive the routine.
 */
#include "bosses/BossFinale.h"

#include "audio/SoundManager.h"
#include "camera/BlackScreenUI.h"
#include "camera/CameraPlay.h"
#include "core/GameManager.h"
#include "core/IGameMenus.h"
#include "input/ControllerInput.h"
#include "level/LevelRandom.h"
#include "platform/animation/Animator.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ms {

void BossFinale::Explode(Component& boss, const BossFinale& finale, std::mt19937& random, int& explosions) {
    ++explosions;
    // The spread goes to both sides but only upwards: a size of (2, 3) gives x from -2 to 2 and y
    // from 0 to 3. Braces fix the order of the draws, x before y.
    const Vec2 at = boss.transform().position() +
                    Vec2{LevelRandom::Range(random, -finale.explosionSize.x, finale.explosionSize.x),
                         LevelRandom::Range(random, 0, finale.explosionSize.y)};
    if (finale.explosionFX) Instantiate(boss.scene(), finale.explosionFX, at);
    if (!finale.explosionSound.empty()) SoundManager::PlaySfx(finale.explosionSound);
    CameraPlay::EarthQuakeShake(finale.shakeTime, finale.shakeSpeed, finale.shakeSize);
}

Routine BossFinale::Run(Component& boss, BossFinale finale, std::mt19937& random, int& explosions) {
    if (SoundManager* sm = SoundManager::Instance.Get()) sm->PauseMusic(true);
    if (Animator* a = boss.GetComponent<Animator>()) a->SetEnabled(false);
    GameManager* gm = GameManager::Instance.Get();
    // Set well before GameFinish, so the count is already in place when the level ends.
    if (gm) gm->MissionStarCollected = 3;
    if (ControllerInput* input = ControllerInput::Instance.Get()) input->StopMove(-2);
    if (IGameMenus* menus = GameMenus::Find(boss.scene())) {
        menus->TurnController(false);
        menus->SetHudShown(false);
    }
    if (!finale.deadSound.empty()) SoundManager::PlaySfx(finale.deadSound);
    co_await WaitForSeconds{kFirstDelay};
    for (int i = 0; i < kExplosionsBeforeFlash; ++i) {
        Explode(boss, finale, random, explosions);
        co_await WaitForSeconds{kExplosionGap};
    }
    // Without a BlackScreenUI only the flash is lost; the explosions and their timing stay the
    // same.
    BlackScreenUI* flash = BlackScreenUI::instance.Get();
    if (flash) flash->Show(kFlashIn, Color::White());
    for (int i = 0; i < kExplosionsDuringFlash; ++i) {
        Explode(boss, finale, random, explosions);
        co_await WaitForSeconds{kExplosionGap};
    }
    if ((flash = BlackScreenUI::instance.Get())) flash->Hide(kFlashOut);
    // Fetched again, since the pointer from the start may be stale after the waits.
    if ((gm = GameManager::Instance.Get())) gm->GameFinish(1);
    // Comes last, because the steps above still use the boss for its position and scene.
    boss.gameObject().SetActive(false);
}

}  // namespace ms
