/*
 * Directs the panels of a level scene from the intro banner through pausing, death and finish to
 * the loading of the next scene. Start shows the banner, and IntroRoutine then swaps it for the
 * HUD and tells GameManager to start play. Pausing is held in the global time scale, where 0 means
 * stopped, so the methods that leave the level set it back to 1. Scene changes end in
 * LoadSceneWithProgress, which raises the loading panel and polls the load each frame.
 */
#include "ui/MenuManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "camera/BlackScreenUI.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IListener.h"
#include "core/LevelManager.h"
#include "core/LevelMapType.h"
#include "core/SoundSettings.h"
#include "platform/animation/Animator.h"
#include "platform/app/Application.h"
#include "platform/app/Trace.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "ui/GameMode.h"

namespace ms {

MS_REGISTER_COMPONENT(MenuManager)

namespace {

// A missing sound manager only means a silent click.
void PlayClick() {
    if (SoundManager::Instance) SoundManager::Click();
}

void MuteMusic(bool mute) {
    if (SoundManager* s = SoundManager::Instance.Get()) s->PauseMusic(mute);
}

}  // namespace

void MenuManager::Reflect(TypeBuilder<MenuManager>& t) {
    t.Field("Startmenu", &MenuManager::Startmenu)
        .Field("GUI", &MenuManager::GUI)
        .Field("Gameover", &MenuManager::Gameover)
        .Field("GameFinish", &MenuManager::GameFinish)
        .Field("GamePause", &MenuManager::GamePause)
        .Field("Controller", &MenuManager::Controller)
        .Field("SaveMe", &MenuManager::SaveMe)
        .Field("Loading", &MenuManager::Loading)
        .Field("soundImage", &MenuManager::soundImage)
        .Field("musicImage", &MenuManager::musicImage)
        .Field("soundImageOn", &MenuManager::soundImageOn)
        .Field("soundImageOff", &MenuManager::soundImageOff)
        .Field("musicImageOn", &MenuManager::musicImageOn)
        .Field("musicImageOff", &MenuManager::musicImageOff)
        .Field("passLevelButton", &MenuManager::passLevelButton)
        .Field("slider", &MenuManager::slider)
        .Field("progressText", &MenuManager::progressText)
        .Field("watchVideoType", &MenuManager::watchVideoType);
    t.Method("TurnSound", &MenuManager::TurnSound)
        .Method("TurnMusic", &MenuManager::TurnMusic)
        .Method("Pause", &MenuManager::Pause)
        .Method("PauseKey", &MenuManager::PauseKey)
        .Method("RestartGame", &MenuManager::RestartGame)
        .Method("NextLevel", &MenuManager::NextLevel)
        .Method("HomeScene", &MenuManager::HomeScene)
        .Method("OpenStoreLink", &MenuManager::OpenStoreLink)
        .Method("Gamefinish", &MenuManager::Gamefinish)
        .Method("GameOver", &MenuManager::GameOver)
        .Method("OpenSaveMe", &MenuManager::OpenSaveMe)
        .Method("TurnController", &MenuManager::TurnController)
        .Method("TurnGUI", &MenuManager::TurnGUI)
        .Method("ForceFinishLevel", &MenuManager::ForceFinishLevel);
}

void MenuManager::Awake() {
    Instance = this;
    // The trace and focus callbacks hold a handle instead of a bare pointer, so they can find the
    // component gone and do nothing.
    Handle<MenuManager> self = this;
    traceId_ = Trace::AddContributor([self](nlohmann::json& frame) {
        MenuManager* m = self.Get();
        if (!m) return;
        const std::pair<const char*, const Handle<GameObject>*> panels[] = {
            {"Startmenu", &m->Startmenu}, {"GUI", &m->GUI},
            {"Gameover", &m->Gameover},   {"GameFinish", &m->GameFinish},
            {"GamePause", &m->GamePause}, {"SaveMe", &m->SaveMe},
            {"Loading", &m->Loading}};
        for (const auto& [field, panel] : panels)
            if (GameObject* o = panel->Get(); o && o->activeSelf()) frame["panels"].push_back(field);
        SoundSettings::Trace(frame);
    });
    focusListener_ = Application::AddFocusListener([self](bool focused) {
        if (MenuManager* m = self.Get()) m->OnFocusChanged(focused);
    });
    controls_ = std::make_unique<GameplayControl>();
    // The handler captures this component: its own asset holds it, so they go together.
    if (InputAction* pause = controls_->PlayerControl().Pause())
        pause->started.Subscribe([this](const InputCallbackContext&) { PauseKey(); });
}

void MenuManager::OnEnable() {
    if (controls_) controls_->PlayerControl().Enable();
}

void MenuManager::OnDisable() {
    if (controls_) controls_->PlayerControl().Disable();
}

// Undoes the two registrations made in Awake; their ids are kept for this.
void MenuManager::OnDestroy() {
    Trace::RemoveContributor(traceId_);
    Application::RemoveFocusListener(focusListener_);
}

void MenuManager::Start() {
    Show(Startmenu, true);
    // Controller is not in this list, so it keeps the state the scene gave it.
    for (const Handle<GameObject>* p : {&GUI, &Gameover, &GameFinish, &GamePause, &SaveMe, &Loading})
        Show(*p, false);
    StartRoutine(IntroRoutine(kIntroTime));
    ShowSwitchIcons();
    // A switch off makes its channel silent from the start; on, it plays at the chosen volume.
    SoundSettings::ApplyToChannels();
    const GameMode* mode = GameMode::Instance.Get();
    // Without a running GameMode the button is hidden.
    Show(passLevelButton, mode && mode->showPassLevelButton);
}

// The two waits add up to `time`, which must be at least 0.5: for 2 s the banner's closing
// animation is triggered at 1.5 s and the banner hides at 2 s.
Routine MenuManager::IntroRoutine(float time) {
    co_await WaitForSeconds{time - 0.5f};
    if (GameObject* banner = Startmenu.Get()) {
        Animator* animator = banner->GetComponent<Animator>();
        // The animator may sit on the banner itself or on one of its children.
        if (!animator) animator = banner->GetComponentInChildren<Animator>();
        if (animator) animator->SetTrigger("play");
    }
    co_await WaitForSeconds{0.5f};
    Show(Startmenu, false);
    GameManager* game = GameManager::Instance.Get();
    if (!game) {
        Log::Warning(LogPrefix() + ": no GameManager in the scene; play is not started");
        co_return;
    }
    // The HUD goes up before StartGame, and a level with hideGUI starts without it.
    if (!game->hideGUI) Show(GUI, true);
    game->StartGame();
}

void MenuManager::ShowSwitchIcons() {
    if (Image* i = soundImage.Get()) i->sprite = GlobalValue::isSound ? soundImageOn : soundImageOff;
    if (Image* i = musicImage.Get()) i->sprite = GlobalValue::isMusic ? musicImageOn : musicImageOff;
}

void MenuManager::TurnSound() {
    // The switch flips before the icons are redrawn, since ShowSwitchIcons reads the new value.
    GlobalValue::isSound = !GlobalValue::isSound;
    ShowSwitchIcons();
    SoundSettings::ApplyEffects();
}

void MenuManager::TurnMusic() {
    GlobalValue::isMusic = !GlobalValue::isMusic;
    ShowSwitchIcons();
    SoundSettings::ApplyMusic();
}

// A toggle that goes by the time scale and not by the panel: at 0 it resumes, at any other value
// it pauses. Callers that want only one direction must check the time scale first, as
// OnFocusChanged does.
void MenuManager::Pause() {
    PlayClick();
    const GameManager* game = GameManager::Instance.Get();
    const bool hideGUI = game && game->hideGUI;
    if (Time::timeScale() == 0) {
        Show(GamePause, false);
        // A level that hides its HUD must not get it back through a pause and resume.
        if (!hideGUI) Show(GUI, true);
        Time::SetTimeScale(1);
        MuteMusic(false);
    } else {
        Show(GamePause, true);
        Show(GUI, false);
        Time::SetTimeScale(0);
        MuteMusic(true);
    }
}

void MenuManager::PauseKey() {
    const GameManager* game = GameManager::Instance.Get();
    // The key counts only while the level is being played, so it cannot open the pause panel over
    // the intro or the finish.
    if (!game || game->State != GameManager::GameState::Playing) return;
    // Once a scene is loading, a pause would stop time behind the loading panel.
    if (const GameObject* loading = Loading.Get(); loading && loading->activeSelf()) return;
    const GameObject* pausePanel = GamePause.Get();
    const bool paused = Time::timeScale() == 0;
    // Resuming is only for the pause panel's own pause, not for a stop someone else made.
    if (paused && pausePanel && !pausePanel->activeSelf()) return;
    Pause();
}

void MenuManager::OnFocusChanged(bool focused) {
    // Losing the window pauses a running level; getting it back leaves the pause panel up
    // for the player to resume.
    if (focused || Time::timeScale() == 0) return;
    const GameManager* game = GameManager::Instance.Get();
    if (game && game->State == GameManager::GameState::Playing) Pause();
}

void MenuManager::RestartGame() {
    Time::SetTimeScale(1);
    PlayClick();
    // Loads the same scene again; levelPlaying is unchanged, so the same level is played.
    LoadSceneWithProgress(scene().name());
}

void MenuManager::NextLevel() {
    Time::SetTimeScale(1);
    PlayClick();
    // The number moves on before the check, so the check asks about the next level: after level 30
    // it looks for the map of level 31.
    GlobalValue::levelPlaying += 1;
    // After the last level there is no map to build: the way on is the main menu (where the
    // next world's first level shows once it exists), never a level scene without a level.
    if (!Resources::Exists(LevelManager::LevelResourceName(GlobalValue::levelPlaying)) &&
        SceneManager::Current().BuildIndexOf(kHomeScene) >= 0) {
        LoadSceneWithProgress(kHomeScene);
        return;
    }
    LoadSceneWithProgress(scene().name());
}

void MenuManager::HomeScene() {
    PlayClick();
    Time::SetTimeScale(1);
    // A negative index means that the scene is not registered. The check comes before
    // LoadSceneWithProgress because that shows the loading panel straight away.
    if (SceneManager::Current().BuildIndexOf(kHomeScene) < 0) {
        // Without the main menu the loading panel would never go away.
        Log::Error(LogPrefix() + ": the scene '" + kHomeScene +
                   "' is not registered in data/scenes/scenes.json; the level goes on");
        return;
    }
    LoadSceneWithProgress(kHomeScene);
}

void MenuManager::OpenStoreLink() {
    GameMode* mode = GameMode::Instance.Get();
    if (!mode) {
        Log::Warning(LogPrefix() + ": no GameMode is running; the store page is not opened");
        return;
    }
    mode->OpenStoreLink();
}

void MenuManager::Gamefinish() {
    StartRoutine(GamefinishCo(kGameFinishDelay));
}

// Hides the controls at once, then, after `time` plus 0.2 s, either opens the finish panel or
// fades to the scene the level forces. Only the panel path starts the finish tune.
Routine MenuManager::GamefinishCo(float time) {
    Show(GUI, false);
    Show(Controller, false);
    co_await WaitForSeconds{time};
    co_await WaitForSeconds{0.2f};
    const LevelMapType* level = LevelMapType::Find(scene());
    // A scene without a LevelMapType is not forced and gets the finish panel.
    bool forced = level && level->forceLoadScene;
    if (forced && SceneManager::Current().BuildIndexOf(level->sceneName) < 0) {
        // A black screen with no scene behind it would end the game there; the finish
        // panel still lets the player on.
        Log::Error(LogPrefix() + ": the level's sceneName '" + level->sceneName +
                   "' is not registered in data/scenes/scenes.json; the finish panel opens instead");
        forced = false;
    }
    if (!forced) {
        Show(GameFinish, true);
        if (SoundManager* s = SoundManager::Instance.Get()) {
            // The finish tune is mixed at full level (times the player's music volume) unless
            // the player switched music off; the level controller muted the channel at the finish.
            SoundManager::SetMusicVolume(SoundSettings::MusicChannelVolume(1.f));
            SoundManager::PlayMusic(s->musicFinishPanel, false);
            s->PauseMusic(false);
        }
        co_return;
    }
    if (BlackScreenUI* black = BlackScreenUI::instance.Get())
        black->Show(kForcedSceneFade);
    else
        Log::Info(LogPrefix() + ": no BlackScreenUI in the scene; the forced scene loads unfaded");
    // The wait runs even without a black screen, so the load starts at the same moment either way.
    co_await WaitForSeconds{kForcedSceneFade};
    LoadSceneWithProgress(level->sceneName);
}

void MenuManager::GameOver() {
    StartRoutine(GameOverCo(kGameOverPanelDelay));
}

// The HUD and controls go at once; the panel follows after `time`.
Routine MenuManager::GameOverCo(float time) {
    Show(GUI, false);
    Show(Controller, false);
    co_await WaitForSeconds{time};
    Show(Gameover, true);
}

void MenuManager::OpenSaveMe(bool open) {
    // Stops an opening that is still waiting out its delay. Without this, closing during the delay
    // would be undone when the routine showed the panel, and opening twice would leave two
    // routines running.
    StopRoutine(saveMeOpening_);
    // The control panel belongs to playing: it goes with the death and comes back with the
    // continue, so its cooldown buttons are ready again for the new attempt.
    Show(Controller, !open);
    if (open)
        saveMeOpening_ = StartRoutine(OpenSaveMeCo(kOpenSaveMeDelay));
    else
        Show(SaveMe, false);
}

Routine MenuManager::OpenSaveMeCo(float delay) {
    co_await WaitForSeconds{delay};
    Log::Info("死亡后弹出UI 显示是否继续");
    Show(SaveMe, true);
}

// Sets the HUD directly and does not look at hideGUI, unlike TurnGUI.
void MenuManager::SetHudShown(bool shown) {
    if (GameObject* hud = GUI.Get()) hud->SetActive(shown);
}

void MenuManager::TurnController(bool turnOn) {
    Show(Controller, turnOn);
}

void MenuManager::TurnGUI(bool turnOn) {
    const GameManager* game = GameManager::Instance.Get();
    // Hiding always works; showing is refused in a level whose GameManager has hideGUI set.
    Show(GUI, turnOn && !(game && game->hideGUI));
}

void MenuManager::ForceFinishLevel() {
    GameManager* game = GameManager::Instance.Get();
    if (!game) {
        Log::Warning(LogPrefix() + ": no GameManager in the scene; the level cannot be finished");
        return;
    }
    // A level that is already finished is left alone, so a second call neither broadcasts success
    // again nor schedules another FinishGame.
    if (game->State == GameManager::GameState::Finish) return;
    // The state is set before the broadcast, so listeners already see Finish, and a listener that
    // calls back into this method returns at the check above.
    game->State = GameManager::GameState::Finish;
    IListener::Broadcast(scene(), IListener::Event::ISuccess);
    game->Invoke("FinishGame", 0);
}

// A loader progress of 0.9 counts as full: 0.45 gives 0.5, and anything from 0.9 up gives 1.
float MenuManager::LoadFraction(float loaderProgress) {
    return std::clamp(loaderProgress / 0.9f, 0.f, 1.f);
}

std::string MenuManager::ProgressLabel(float p) {
    return std::to_string(static_cast<int>(p) * 100) + "%";
}

void MenuManager::LoadSceneWithProgress(std::string_view sceneName) {
    // A load can be asked for while the game is paused, and the next scene must not begin with
    // time stopped.
    Time::SetTimeScale(1);
    Show(Loading, true);
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(sceneName);
    // The routine takes its own share of the operation, which keeps it alive for as long as it is
    // polled.
    StartRoutine(LoadAsynchronously(std::move(op)));
}

Routine MenuManager::LoadAsynchronously(std::shared_ptr<AsyncOperation> op) {
    // The bar is written only while the load is unfinished, so its last value is from the final
    // frame before isDone.
    while (!op->isDone()) {
        const float p = LoadFraction(op->progress());
        if (ProgressBar* bar = slider.Get()) bar->SetValue(p);
        if (Text* label = progressText.Get()) label->text = ProgressLabel(p);
        co_await NextFrame{};
    }
}

// Panels that are not assigned are skipped, so callers need no check of their own.
void MenuManager::Show(const Handle<GameObject>& panel, bool show) {
    if (GameObject* o = panel.Get()) o->SetActive(show);
}

}  // namespace ms
