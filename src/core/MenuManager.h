#pragma once
// The level's screen panels. This holds the opening of a level (the intro banner and the
// start of play) and the panel steps the level controller asks for; every panel is an
// optional reference, and a panel that is not set is skipped.
//
// Opening: on its first frame the banner (Startmenu) shows and every other panel hides;
// the intro routine waits 1.5 s, fires the banner animation's trigger "play", waits 0.5 s,
// hides the banner, shows the HUD (GUI) unless GameManager.hideGUI, and calls
// GameManager.StartGame. The waits are in scaled time, so a paused game holds the intro.
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class MenuManager : public Component {
    MS_COMPONENT(MenuManager, Component)
  public:
    static inline Handle<MenuManager> Instance;
    static constexpr float kIntroTime = 2.0f;  // seconds from the first frame to StartGame
    static constexpr float kOpenSaveMeDelay = 1.0f;
    static constexpr float kGameOverPanelDelay = 2.0f;

    Handle<GameObject> Startmenu;  // the level intro banner
    Handle<GameObject> GUI;        // the HUD
    Handle<GameObject> Gameover;
    Handle<GameObject> GameFinish;
    Handle<GameObject> GamePause;
    Handle<GameObject> SaveMe;  // the continue offer
    Handle<GameObject> Loading;

    // Reloads the active scene (time scale back to 1, the loading panel shown).
    void RestartGame();
    // The level-finished panel.
    void Gamefinish();
    // The game-over panel, shown kGameOverPanelDelay seconds later.
    void GameOver();
    // true: the continue offer opens kOpenSaveMeDelay seconds later; false: it closes (and
    // an opening still pending is called off).
    void OpenSaveMe(bool open);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<MenuManager>& t);

  private:
    Routine IntroRoutine(float time);
    Routine ShowLater(Handle<GameObject> panel, float delay);
    static void Show(const Handle<GameObject>& panel, bool show);

    RoutineHandle saveMeOpening_;
    int traceId_ = 0;
};

}  // namespace ms
