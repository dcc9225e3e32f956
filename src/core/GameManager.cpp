/*
 * Drives a level from its intro to death, continue or finish, and keeps the player, menus, sound
 * and saved progress in step. Awake finds or swaps in the player, Start looks up the menus and
 * sound manager, and a delayed call puts the player on the ground. After that the outside calls
 * StartGame, GameOver, Continue and GameFinish, which read and write State to decide what is
 * allowed. The private helpers Menu, Sound and PlayerOrLog return null when a part is absent, so
 * each step is skipped on its own and the rest still run.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "core/CharacterHolder.h"
#include "core/DefaultValue.h"
#include "core/FloatingText.h"
#include "core/GameplayNames.h"
#include "core/GlobalValue.h"
#include "core/IControllerInput.h"
#include "core/IGameMenus.h"
#include "core/IKeyIcon.h"
#include "core/IListener.h"
#include "core/IPlayer.h"
#include "core/IRewardAdService.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/Trace.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(GameManager)

void GameManager::Reflect(TypeBuilder<GameManager>& t) {
    t.Field("State", &GameManager::State)
        .Field("playerLayer", &GameManager::playerLayer)
        .Field("enemyLayer", &GameManager::enemyLayer)
        .Field("groundLayer", &GameManager::groundLayer)
        .Field("playGameMusic", &GameManager::playGameMusic)
        .Field("backgroundMusics", &GameManager::backgroundMusics)
        .Field("isWatchingAd", &GameManager::isWatchingAd)
        .Field("isInDialogue", &GameManager::isInDialogue)
        .Field("continueCoinCost", &GameManager::continueCoinCost)
        .Field("FloatingText", &GameManager::FloatingText)
        .Field("menuManager", &GameManager::menuManager)
        .Field("currentCheckpoint", &GameManager::currentCheckpoint)
        .Field("hasKey", &GameManager::hasKey)
        .Field("Player", &GameManager::Player)
        .Field("soundManager", &GameManager::soundManager)
        .Field("MissionStarCollected", &GameManager::MissionStarCollected)
        .Field("hideGUI", &GameManager::hideGUI)
        .Field("Point", &GameManager::Point);
    // Awake and GameFinish pass "SetPlayerToBeginPos" and "FinishGame" to Invoke as strings, so
    // these names and those calls must stay in step.
    t.Method("StartGame", &GameManager::StartGame)
        .Method("GameOver", &GameManager::GameOver)
        .Method("GameOverCo", &GameManager::GameOverCo)
        .Method("Continue", &GameManager::Continue)
        .Method("ContinueCo", &GameManager::ContinueCo)
        .Method("GameFinish", &GameManager::GameFinish)
        .Method("FinishGame", &GameManager::FinishGame)
        .Method("UnlockLevel", &GameManager::UnlockLevel)
        .Method("ResetLevel", &GameManager::ResetLevel)
        .Method("AddPoint", &GameManager::AddPoint)
        .Method("AddBullet", &GameManager::AddBullet)
        .Method("SetPlayerToBeginPos", &GameManager::SetPlayerToBeginPos);
}

const char* GameManager::StateName(GameState state) {
    switch (state) {
        case GameState::Menu:
            return "Menu";
        case GameState::Playing:
            return "Playing";
        case GameState::Dead:
            return "Dead";
        case GameState::Finish:
            return "Finish";
        case GameState::Waiting:
            return "Waiting";
    }
    // Reached only by a value outside the enumerators, such as a number cast to GameState.
    return "?";
}

int GameManager::MusicIndexFor(int level, int clipCount) {
    // An empty list must leave before the clamp, whose upper bound would be -1 and lie below the
    // lower one, which std::clamp does not allow. With two clips, level 9 gives 0, level 10 gives
    // 1, and level 25 gives 2, clamped to 1.
    if (clipCount <= 0) return -1;
    return std::clamp(level / 10, 0, clipCount - 1);
}

IPlayer* GameManager::player() const {
    // The handle holds a Component, so the interface is reached by a cross-cast; an empty handle
    // gives null.
    return dynamic_cast<IPlayer*>(Player.Get());
}

IGameMenus* GameManager::Menu(const char* skipped) const {
    IGameMenus* m = dynamic_cast<IGameMenus*>(menuManager.Get());
    // The scene search covers calls made before Start has filled menuManager, or after the stored
    // component is gone.
    if (!m) m = GameMenus::Find(scene());
    if (!m) Log::Info(LogPrefix() + ": no MenuManager in the scene; " + skipped + " skipped");
    return m;
}

SoundManager* GameManager::Sound(const char* skipped) const {
    SoundManager* s = soundManager.Get();
    // Falls back to the shared instance for the same reason: soundManager is empty until Start has
    // run.
    if (!s) s = SoundManager::Instance.Get();
    if (!s) Log::Info(LogPrefix() + ": no SoundManager in the scene; " + skipped + " skipped");
    return s;
}

IPlayer* GameManager::PlayerOrLog(const char* skipped) const {
    IPlayer* p = player();
    if (!p) Log::Info(LogPrefix() + ": no player in the scene; " + skipped + " skipped");
    return p;
}

void GameManager::Awake() {
    Time::SetTargetFrameRate(60);
    Instance = this;
    State = GameState::Menu;
    Component* scenePlayer = dynamic_cast<Component*>(scene().FindObjectOfType<IPlayer>());
    // Stored before the swap, so the hero placed in the scene remains the player whenever
    // SwapInPickedCharacter returns early.
    Player = scenePlayer;
    SwapInPickedCharacter(scenePlayer);
    // By the time this runs, Player already refers to the swapped-in character, so it is that one
    // which gets moved.
    Invoke("SetPlayerToBeginPos", kBeginPosDelay);

    // The callback captures a handle instead of the raw pointer, so a call after this object is
    // gone finds null and adds nothing to the frame.
    Handle<GameManager> self = this;
    traceId_ = Trace::AddContributor([self](nlohmann::json& frame) {
        const GameManager* g = self.Get();
        if (!g) return;
        frame["state"] = StateName(g->State);
        frame["level"] = GlobalValue::levelPlaying;
        frame["coins"] = GlobalValue::SavedCoins();
        frame["lives"] = GlobalValue::SaveLives();
        frame["darts"] = GlobalValue::Bullets();
        // An id of 0 is written as null, which tells the placed hero apart from a picked one.
        frame["hero"] = g->heroId_ ? nlohmann::json(g->heroId_) : nlohmann::json(nullptr);
    });
}

void GameManager::OnDestroy() {
    // The id comes from AddContributor in Awake; without this call the trace would keep a callback
    // that no longer has a manager to report on.
    Trace::RemoveContributor(traceId_);
}

void GameManager::SwapInPickedCharacter(Component* scenePlayer) {
    CharacterHolder* holder = CharacterHolder::Instance.Get();
    // With no holder or no pick, the level keeps its own hero and heroId_ stays 0.
    if (!holder || !holder->CharacterPicked) return;
    Vec2 position{};
    float rotation = 0;
    if (scenePlayer) {
        position = scenePlayer->transform().position();
        rotation = scenePlayer->transform().rotation();
    }
    // The new hero is created before the old one is touched, so a failed copy leaves the level
    // with its original player. Without a placed hero, the copy appears at the origin with no
    // rotation.
    GameObject* picked = Instantiate(scene(), holder->CharacterPicked, position, rotation);
    if (!picked) return;
    if (scenePlayer) {
        // Off at once: the destroy waits for the end of the frame, and components that look
        // the hero up on their first frame (the input router) must find the new one.
        scenePlayer->gameObject().SetActive(false);
        scene().Destroy(&scenePlayer->gameObject());
    }
    // The player component may sit on a child of the template, so the whole copy is searched. If
    // none is found, Player becomes null and the warning below is logged.
    Player = dynamic_cast<Component*>(picked->GetComponentInChildren<IPlayer>());
    heroId_ = GlobalValue::GetInt(GlobalValue::ChoosenCharacterID, 1);
    if (!Player)
        Log::Warning(LogPrefix() + ": the picked character '" + holder->CharacterPicked.describe() +
                     "' has no player component");
}

void GameManager::Start() {
    menuManager = dynamic_cast<Component*>(GameMenus::Find(scene()));
    soundManager = scene().FindObjectOfType<SoundManager>();
    // A first respawn point, which stays in force if SetPlayerToBeginPos later finds no marker, no
    // player or no ground.
    if (Component* p = Player.Get()) currentCheckpoint = p->transform().position();
    if (SoundManager* s = Sound("the start sound")) SoundManager::PlaySfx(s->beginSoundInMainMenu);
}

void GameManager::SetPlayerToBeginPos() {
    GameObject* start = scene().FindWithTag(GameplayNames::kStartPointTag);
    if (!start) return;
    Component* p = Player.Get();
    if (!p) {
        Log::Info(LogPrefix() + ": no player in the scene; the start placement is skipped");
        return;
    }
    // The default ray-cast layers: everything but "Ignore Raycast".
    LayerMask mask = LayerMask::Everything();
    // The layer is removed from the mask only if its name is known; a negative index must not
    // reach LayerMask::Layer.
    if (int ignore = Layers::NameToLayer("Ignore Raycast"); ignore >= 0)
        mask.bits &= ~LayerMask::Layer(ignore).bits;
    RaycastHit2D hit =
        Physics2D::Raycast(scene(), start->transform().position(), Vec2::Down(), kStartRayLength, mask);
    // With no ground within kStartRayLength below the marker, both the player and the checkpoint
    // keep their positions.
    if (!hit) return;
    p->transform().SetPosition(hit.point);
    // The checkpoint moves with the player, so a continue before the first checkpoint returns to
    // the ground under the marker.
    currentCheckpoint = hit.point;
}

void GameManager::StartGame() {
    // State changes before the broadcast, so a listener that reads it while handling IPlay already
    // sees Playing.
    State = GameState::Playing;
    IListener::Broadcast(scene(), IListener::Event::IPlay);
    SoundManager* sound = Sound("the level music");
    // The clip has to be chosen before PlayGameMusic is called below. With playGameMusic off, or
    // an empty list, the music still starts, with whatever clip musicsGame already holds.
    if (playGameMusic) {
        const int index = MusicIndexFor(GlobalValue::levelPlaying, static_cast<int>(backgroundMusics.size()));
        if (index < 0)
            Log::Warning(LogPrefix() + ": backgroundMusics is empty; the level music is unchanged");
        else if (sound)
            sound->musicsGame = backgroundMusics[static_cast<size_t>(index)];
    }
    if (sound) SoundManager::PlayGameMusic();
}

void GameManager::GameOver(bool forceGameOver) {
    StartRoutine(GameOverCo(forceGameOver));
}

Routine GameManager::GameOverCo(bool forceGameOver) {
    // Take a death while Playing with enough coins: the attempt is counted, State becomes Waiting
    // and the offer opens. If the offer is declined, GameOverCo(true) arrives, adds no attempt,
    // passes over the continue branch and ends in Dead. Any further call stops at this line.
    if (State == GameState::Dead) co_return;
    // A death counts one attempt; the forced game over after a declined continue does not
    // count again.
    if (State != GameState::Waiting) GlobalValue::SetAttempt(GlobalValue::Attempt() + 1);
    if (!forceGameOver && canBeSave()) {
        if (State == GameState::Waiting) co_return;  // the offer is already open
        // Set before Kill, so a GameOver raised while the player is being killed finds Waiting and
        // counts no second attempt.
        State = GameState::Waiting;
        if (IPlayer* p = PlayerOrLog("Kill")) p->Kill();
        ShowHud(false);
        MuteMusic(true);
        if (IGameMenus* m = Menu("the continue offer")) m->OpenSaveMe(true);
        co_return;
    }
    // Here the broadcast precedes the change of State, unlike in StartGame and GameFinish, so a
    // listener reading State while handling IGameOver still sees the previous one.
    IListener::Broadcast(scene(), IListener::Event::IGameOver);
    State = GameState::Dead;
    if (IGameMenus* m = Menu("the game-over panel")) m->GameOver();
    if (SoundManager* s = Sound("the game-over sound"); s && s->soundFx())
        SoundManager::PlaySound(s->soundGameover, *s->soundFx(), 0.5f);
    MuteMusic(true);
    Log::Info("直接退出");
}

void GameManager::Continue() {
    StartRoutine(ContinueCo());
}

Routine GameManager::ContinueCo() {
    IListener::Broadcast(scene(), IListener::Event::IOnRespawn);
    if (IGameMenus* m = Menu("closing the continue offer")) m->OpenSaveMe(false);
    if (IPlayer* p = PlayerOrLog("RespawnAt")) p->RespawnAt(currentCheckpoint);
    // The player is already back at the checkpoint, but State has not been changed yet. While it
    // is still Waiting, another death adds no attempt.
    co_await WaitForSeconds{kContinueDelay};
    State = GameState::Playing;
    if (IControllerInput* input = scene().FindObjectOfType<IControllerInput>())
        input->StopMove(-2);
    else
        Log::Info(LogPrefix() + ": no input router in the scene; StopMove skipped");
    // Undoes what GameOverCo did when it opened the offer: the HUD returns, unless hideGUI keeps
    // it hidden, and the music is unmuted.
    if (!hideGUI) ShowHud(true);
    MuteMusic(false);
}

void GameManager::GameFinish(int delay) {
    if (State == GameState::Finish) return;  // a level finishes once
    // Set at once, not after the delay, so a second finish during those seconds is stopped by the
    // check above and schedules no second FinishGame.
    State = GameState::Finish;
    IListener::Broadcast(scene(), IListener::Event::ISuccess);
    Invoke("FinishGame", static_cast<float>(delay));
}

// Does the visible part of finishing and the unlock. It does not look at State, so the developer
// shortcut can call it directly, without the ISuccess broadcast or the delay that GameFinish adds.
void GameManager::FinishGame() {
    if (IPlayer* p = PlayerOrLog("GameFinish")) p->GameFinish();
    if (IGameMenus* m = Menu("the finish panel")) m->Gamefinish();
    if (SoundManager* s = Sound("the finish sound")) {
        s->PauseMusic(true);
        SoundManager::PlaySfx(s->soundGamefinish, 0.3f);
    }
    // Outside the checks above, so progress is saved even in a scene without a player, menus or
    // sound.
    UnlockLevel();
}

void GameManager::UnlockLevel() {
    const int highest = GlobalValue::LevelHighest();
    // Finishing level 5 while the highest is 5 stores 6. Calling this again for level 5 then
    // compares 5 with 6 and changes nothing, so a repeated finish cannot unlock two levels.
    if (GlobalValue::levelPlaying != highest) return;  // replaying an older level unlocks nothing
    GlobalValue::SetLevelHighest(highest + 1);
    Log::Info("Unlock new level");
}

void GameManager::ResetLevel() {
    if (IGameMenus* m = Menu("RestartGame")) m->RestartGame();
}

bool GameManager::canBeSave() const {
    // Having exactly the cost is enough: 100 coins pay for a cost of 100. This only asks; neither
    // GameOverCo nor ContinueCo takes the coins.
    if (GlobalValue::SavedCoins() >= continueCoinCost) return true;
    return FindRewardAdService(scene()) != nullptr;
}

void GameManager::AddBullet(int addbullet) {
    // With unlimited darts the stored count is left alone. When no DefaultValue object exists, the
    // darts count as limited and the amount is added.
    if (const DefaultValue* d = DefaultValue::Instance.Get(); d && d->defaultBulletMax) {
        Log::Info("NO LIMIT BULLET");
        return;
    }
    // Through the property, which reads at most one dart.
    GlobalValue::SetBullets(GlobalValue::Bullets() + addbullet);
}

void GameManager::SetIsHasKey(bool value) {
    if (IKeyIcon* icon = scene().FindObjectOfType<IKeyIcon>(true)) {
        if (value)
            icon->Get();
        else
            icon->Used();
    } else {
        Log::Info(LogPrefix() + ": no key icon in the scene; the HUD is not told about the key");
    }
    // Stored even when no icon was found, so isHasKey does not depend on the HUD.
    hasKey = value;
}

void GameManager::ShowFloatingText(const std::string& text, Vec2 positon, Color color) {
    if (!FloatingText) {
        Log::Error(LogPrefix() + ": FloatingText is not set; the floating text is skipped");
        return;
    }
    // The camera is checked before the template is copied, so giving up here leaves no stray
    // object behind. Unlike FloatingTextManager::ShowText, this makes a new copy each time instead
    // of taking one from the pool.
    Camera* camera = Camera::main(scene());
    if (!camera) {
        Log::Warning(LogPrefix() + ": no camera in the scene; the floating text is skipped");
        return;
    }
    const Vec2 screen = camera->WorldToScreenPoint(positon);
    GameObject* copy = Instantiate(scene(), FloatingText);
    if (!copy) return;
    if (IGameMenus* m = Menu("parenting the floating text"))
        if (Transform* parent = m->FloatingTextParent()) copy->transform().SetParent(parent, false);
    // Must follow SetParent, because the position is computed relative to the parent's rectangle.
    ms::FloatingText::PlaceOnCanvas(*copy, screen);
    if (auto* floating = copy->GetComponent<ms::FloatingText>())
        floating->SetText(text, color, positon);
    else
        Log::Warning(LogPrefix() + ": the FloatingText template has no FloatingText component");
}

void GameManager::ShowHud(bool show) {
    if (IGameMenus* m = Menu("the HUD")) m->SetHudShown(show);
}

void GameManager::MuteMusic(bool mute) {
    // Only the musicAudio source is changed; the game-over sound is played through soundFx
    // instead.
    if (SoundManager* s = Sound("muting the music"); s && s->musicAudio()) {
        s->musicAudio()->mute = mute;
        s->musicAudio()->Apply();
    }
}

void GameManager::Update() {
    RunDeveloperShortcuts();
}

void GameManager::RunDeveloperShortcuts() {
    // Developer builds only: shipped runs never grant coins or unlock levels.
    if (!LaunchOptions::Current().dev) return;
    // Left Ctrl must be held while a shortcut key goes down, so plain letter presses do nothing
    // here.
    if (!Input::GetKey("<Keyboard>/leftCtrl")) return;
    // Ctrl+R (restart, with Shift also the save wipe) belongs to the input router.
    if (Input::GetKeyDown("<Keyboard>/l")) GlobalValue::SetSaveLives(GlobalValue::SaveLives() + 999);
    if (Input::GetKeyDown("<Keyboard>/g")) GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() + 999999);
    if (Input::GetKeyDown("<Keyboard>/f")) FinishGame();
    // Both progress values are written before the scene load is requested, so the loaded scene can
    // read them. With the highest level at 9999, UnlockLevel no longer matches when a lower level
    // is finished.
    if (Input::GetKeyDown("<Keyboard>/u")) {
        GlobalValue::SetInt(GlobalValue::WorldReached, INT_MAX);
        GlobalValue::SetLevelHighest(9999);
        SceneManager::LoadSceneAsync(1);
        if (SoundManager* s = Sound("the click sound")) SoundManager::PlaySfx(s->soundClick);
    }
}

}  // namespace ms
