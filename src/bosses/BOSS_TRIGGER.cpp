/*
 * A one-time cutscene that leads into a boss fight. Contact with the player starts Begin, which
 * takes away music, movement, controls and HUD, waits, starts the fight and then gives them back
 * in the same routine. Each thing switched off before the waits has its counterpart after them, so
 * the two halves must be changed together.
 */
#include "bosses/BOSS_TRIGGER.h"

#include "audio/SoundManager.h"
#include "bosses/BossManager.h"
#include "core/GameManager.h"
#include "core/IGameMenus.h"
#include "input/ControllerInput.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(BOSS_TRIGGER)

namespace {

Player* ScenePlayer(Scene& scene) {
    // The manager's player comes first; if there is no manager, or its object is not a Player, the
    // cast gives null and the scene is searched.
    if (const GameManager* gm = GameManager::Instance.Get())
        if (auto* p = dynamic_cast<Player*>(gm->Player.Get())) return p;
    return scene.FindObjectOfType<Player>();
}

}  // namespace

void BOSS_TRIGGER::Reflect(TypeBuilder<BOSS_TRIGGER>& t) {
    t.Field("hideBossOnStart", &BOSS_TRIGGER::hideBossOnStart)
        .Field("bossObject", &BOSS_TRIGGER::bossObject)
        .Field("soundDetectPlayer", &BOSS_TRIGGER::soundDetectPlayer)
        .Field("changeMusic", &BOSS_TRIGGER::changeMusic)
        .Field("music", &BOSS_TRIGGER::music)
        .Field("musicVolume", &BOSS_TRIGGER::musicVolume)
        .Field("isWorked", &BOSS_TRIGGER::isWorked);
}

void BOSS_TRIGGER::Start() {
    if (!bossObject) Log::Error(LogPrefix() + ": bossObject is not set; the arena starts no fight");
    if (hideBossOnStart)
        if (GameObject* boss = bossObject.Get()) boss->SetActive(false);
}

void BOSS_TRIGGER::Controls(bool on) {
    if (IGameMenus* menus = GameMenus::Find(scene())) {
        menus->TurnController(on);
        menus->SetHudShown(on);
    }
}

void BOSS_TRIGGER::OnPlayerContactEnter() {
    if (isWorked) return;
    // Set before the routine starts, so walking out and back in during the waits cannot begin a
    // second one.
    isWorked = true;
    StartRoutine(Begin());
}

Routine BOSS_TRIGGER::Begin() {
    if (!soundDetectPlayer.empty()) SoundManager::PlaySfx(soundDetectPlayer, 0.8f);
    SoundManager* sound = SoundManager::Instance.Get();
    if (sound) sound->PauseMusic(true);
    if (Player* p = ScenePlayer(scene())) {
        p->velocity.x = 0;
        p->StopMove();
        // Held as well as stopped: a held key must not walk the hero into the boss's entrance.
        p->Frozen(true);
    }
    Controls(false);
    if (hideBossOnStart) {
        // The handle reads the boss even while its object is inactive.
        if (GameObject* boss = bossObject.Get()) boss->SetActive(true);
        // A hidden boss makes the whole delay 2 + 1 = 3 s; one that was visible from the start
        // gets only the 1 s below.
        co_await WaitForSeconds{kShowBossTime};
    }
    co_await WaitForSeconds{kPause};

    // Looked up again because the boss may have gone during the waits. Without it no fight starts,
    // but the steps below still run, so the hero is not left frozen.
    if (GameObject* boss = bossObject.Get()) StartBossFight(*boss);
    if ((sound = SoundManager::Instance.Get())) sound->PauseMusic(false);
    if (changeMusic && !music.empty()) SoundManager::PlayMusic(music, musicVolume);
    if (Player* p = ScenePlayer(scene())) p->Frozen(false);
    if (ControllerInput* input = ControllerInput::Instance.Get()) input->StopMove(-2);
    Controls(true);
    // Kept as the last step, because the running routine belongs to this very object.
    gameObject().SetActive(false);
}

}  // namespace ms
