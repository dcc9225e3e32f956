/*
 * Switches the scene's panels and starts play once the intro banner is done. Start leaves the
 * banner as the one panel showing and launches IntroRoutine, which hides it, shows the GUI and
 * calls GameManager::StartGame. The remaining panel methods show their panel at once or, through
 * ShowLater, after a delay. Panels are held by handle, so one that is unset or gone is skipped.
 */
#include "core/MenuManager.h"

#include "core/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/app/Trace.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(MenuManager)

void MenuManager::Reflect(TypeBuilder<MenuManager>& t) {
    t.Field("Startmenu", &MenuManager::Startmenu)
        .Field("GUI", &MenuManager::GUI)
        .Field("Gameover", &MenuManager::Gameover)
        .Field("GameFinish", &MenuManager::GameFinish)
        .Field("GamePause", &MenuManager::GamePause)
        .Field("SaveMe", &MenuManager::SaveMe)
        .Field("Loading", &MenuManager::Loading);
    t.Method("RestartGame", &MenuManager::RestartGame)
        .Method("Gamefinish", &MenuManager::Gamefinish)
        .Method("GameOver", &MenuManager::GameOver)
        .Method("OpenSaveMe", &MenuManager::OpenSaveMe);
}

void MenuManager::Awake() {
    Instance = this;
    // The trace lists the panels showing on each frame, by object name.
    Handle<MenuManager> self = this;
    traceId_ = Trace::AddContributor([self](nlohmann::json& frame) {
        MenuManager* m = self.Get();
        if (!m) return;
        for (const Handle<GameObject>* p :
             {&m->Startmenu, &m->GUI, &m->Gameover, &m->GameFinish, &m->GamePause, &m->SaveMe, &m->Loading})
            if (GameObject* o = p->Get(); o && o->activeSelf()) frame["panels"].push_back(o->name());
    });
}

void MenuManager::OnDestroy() {
    Trace::RemoveContributor(traceId_);
}

void MenuManager::Start() {
    Show(Startmenu, true);
    for (const Handle<GameObject>* p : {&GUI, &Gameover, &GameFinish, &GamePause, &SaveMe, &Loading})
        Show(*p, false);
    StartRoutine(IntroRoutine(kIntroTime));
}

Routine MenuManager::IntroRoutine(float time) {
    // The wait is split so that the "play" trigger fires half a second before the banner goes:
    // with a time of 2 it fires at 1.5 s and the panel is hidden at 2 s.
    co_await WaitForSeconds{time - 0.5f};
    if (GameObject* banner = Startmenu.Get()) {
        Animator* animator = banner->GetComponent<Animator>();
        if (!animator) animator = banner->GetComponentInChildren<Animator>();
        if (animator) animator->SetTrigger("play");
    }
    co_await WaitForSeconds{0.5f};
    Show(Startmenu, false);
    GameManager* game = GameManager::Instance.Get();
    if (!game) {
        Log::Warning("MenuManager on '" + name() + "': no GameManager in the scene; play is not started");
        co_return;
    }
    if (!game->hideGUI) Show(GUI, true);
    game->StartGame();
}

void MenuManager::RestartGame() {
    Time::SetTimeScale(1);
    Show(Loading, true);
    SceneManager::LoadScene(scene().name());
}

void MenuManager::Gamefinish() {
    Show(GameFinish, true);
}

void MenuManager::GameOver() {
    StartRoutine(ShowLater(Gameover, kGameOverPanelDelay));
}

void MenuManager::OpenSaveMe(bool open) {
    // A pending opening is stopped first; otherwise closing within the delay would be undone when
    // ShowLater wakes up and shows the panel.
    StopRoutine(saveMeOpening_);
    if (open)
        saveMeOpening_ = StartRoutine(ShowLater(SaveMe, kOpenSaveMeDelay));
    else
        Show(SaveMe, false);
}

// The handle is taken by value because the routine outlives the call that started it: a reference
// could dangle during the wait.
Routine MenuManager::ShowLater(Handle<GameObject> panel, float delay) {
    co_await WaitForSeconds{delay};
    Show(panel, true);
}

void MenuManager::Show(const Handle<GameObject>& panel, bool show) {
    if (GameObject* o = panel.Get()) o->SetActive(show);
}

}  // namespace ms
