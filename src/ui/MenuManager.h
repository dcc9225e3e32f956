#pragma once
// The level's screen panels and the scene changes that leave a level. Every panel is an
// optional reference (editor-set); showing and hiding a panel mean activating and
// deactivating its object, and a panel that is not set is skipped.
//
// Opening (first frame): the banner (Startmenu) shows and every other panel hides; the
// intro routine waits 1.5 s, fires the banner animation's trigger "play", waits 0.5 s,
// hides the banner, shows the HUD (GUI) unless GameManager.hideGUI and calls
// GameManager.StartGame. The sound and music icons follow GlobalValue's switches, the
// channels SoundSettings (the switches and the saved volumes). The waits are in scaled
// time, so a paused game holds the intro.
//
// Pause toggles between the pause panel (time scale 0, music muted, HUD hidden) and play
// (time scale 1, music back, HUD unless hideGUI). The window losing focus while playing
// pauses as well; only the player's choice resumes. The "Pause" action (Escape, gamepad
// Start) is the pause button of keyboard and gamepad players: it pauses while the level
// is being played and resumes from the pause panel; during the intro, the continue offer,
// game over, the finish and a scene load it does nothing, as no pause button shows then.
//
// Scene changes (restart, next level, home, the forced scene after a finish) set the time
// scale to 1, show the loading panel and load in the background; until the load is done
// the bar shows p = min(1, progress / 0.9) and the label (whole part of p) * 100 + "%":
// "0%" until the scene is ready, then "100%".
//
// The trace's "panels" lists the panels showing, by their field names; "musicVolume" and
// "sfxVolume" are the saved volume choices in percent.
#include <memory>
#include <string>
#include <string_view>

#include "core/IGameMenus.h"
#include "input/GameplayControl.h"
#include "platform/render/SpriteAsset.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class AsyncOperation;
class Image;
class ProgressBar;
class Text;

class MenuManager : public Component, public IGameMenus {
    MS_COMPONENT(MenuManager, Component)
  public:
    enum class WatchVideoType : int32_t { Checkpoint = 0, Restart = 1, Next = 2 };

    static inline Handle<MenuManager> Instance;
    static constexpr float kIntroTime = 2.0f;  // seconds from the first frame to StartGame
    static constexpr float kOpenSaveMeDelay = 1.0f;
    static constexpr float kGameOverPanelDelay = 2.0f;
    static constexpr float kGameFinishDelay = 2.0f;
    static constexpr float kForcedSceneFade = 2.0f;  // black screen before a forced scene change
    static constexpr const char* kHomeScene = "MainMenu";

    Handle<GameObject> Startmenu;  // the level intro banner (its animation has the trigger "play")
    Handle<GameObject> GUI;        // the HUD
    Handle<GameObject> Gameover;
    Handle<GameObject> GameFinish;
    Handle<GameObject> GamePause;
    Handle<GameObject> Controller;  // the on-screen control panel
    Handle<GameObject> SaveMe;      // the continue offer
    Handle<GameObject> Loading;
    Handle<Image> soundImage;  // icons of the sound and music switches
    Handle<Image> musicImage;
    SpriteAsset soundImageOn;
    SpriteAsset soundImageOff;
    SpriteAsset musicImageOn;
    SpriteAsset musicImageOff;
    Handle<GameObject> passLevelButton;  // shown only when GameMode.showPassLevelButton
    Handle<ProgressBar> slider;          // the loading bar, may be absent
    Handle<Text> progressText;           // the loading percentage, may be absent
    WatchVideoType watchVideoType = WatchVideoType::Checkpoint;  // not read by any logic

    void TurnSound();
    void TurnMusic();
    void Pause();
    // The pause key: Pause() when the level is played or paused, nothing otherwise.
    void PauseKey();
    void RestartGame() override;
    // levelPlaying + 1, then the level scene again (it builds the level of that number);
    // after the last level that exists, the main menu.
    void NextLevel() override;
    void HomeScene();
    void OpenStoreLink();
    // The finish sequence: HUD hidden; 2.2 s later the finish panel with its music, or on
    // a level with forceLoadScene a black screen and the level's sceneName.
    void Gamefinish() override;
    // HUD hidden; the game-over panel 2 s later.
    void GameOver() override;
    // true: the continue offer opens kOpenSaveMeDelay seconds later; false: it closes (and
    // an opening still pending is called off).
    void OpenSaveMe(bool open) override;
    void TurnController(bool turnOn) override;
    void SetHudShown(bool shown) override;
    Transform* FloatingTextParent() override { return &transform(); }
    // The HUD shows only when turnOn and GameManager.hideGUI is false.
    void TurnGUI(bool turnOn);
    // Finishes the level at once (ISuccess to every listener, FinishGame later this frame);
    // nothing when it is already finished.
    void ForceFinishLevel();

    // The loading label for a progress fraction p.
    static std::string ProgressLabel(float p);
    // The fraction the loading bar shows for a loader's progress (which stops at 0.9
    // until the scene is ready).
    static float LoadFraction(float loaderProgress);
    // Time scale 1, loading panel, background load of `sceneName` with the bar and label.
    void LoadSceneWithProgress(std::string_view sceneName);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<MenuManager>& t);

  private:
    Routine IntroRoutine(float time);
    Routine GamefinishCo(float time);
    Routine GameOverCo(float time);
    Routine OpenSaveMeCo(float delay);
    Routine LoadAsynchronously(std::shared_ptr<AsyncOperation> op);
    void OnFocusChanged(bool focused);
    void ShowSwitchIcons();
    static void Show(const Handle<GameObject>& panel, bool show);

    RoutineHandle saveMeOpening_;
    std::unique_ptr<GameplayControl> controls_;  // its own, for the "Pause" action
    int traceId_ = 0;
    int focusListener_ = 0;
};

}  // namespace ms

MS_ENUM_NAMES(ms::MenuManager::WatchVideoType, "Checkpoint", "Restart", "Next")
