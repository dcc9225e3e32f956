/*
 * Runs the main menu: which panel shows, the music behind it, the sound switches, the back keys
 * and the jump into a level. Start launches Opening, which hides the panels, sets up the audio and
 * shows the start menu last. From then on the Open, Turn and Load methods, registered by name,
 * change what is shown. No field records the open panel: OpenPanel and Back each work it out from
 * which objects are active, so a new panel must be added to both, at the same place in the order.
 */
#include "ui/MainMenuHomeScene.h"

#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "core/SoundSettings.h"
#include "monetisation/Purchaser.h"
#include "platform/animation/Animator.h"
#include "platform/app/Application.h"
#include "platform/app/Trace.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/GameMode.h"
#include "ui/MainMenuHelper.h"
#include "ui/MapControllerUI.h"
#include "ui/NotEnoughCoins.h"
#include "ui/SceneLoading.h"

namespace ms {

MS_REGISTER_COMPONENT(MainMenuHomeScene)

namespace {

void Show(const Handle<GameObject>& panel, bool show) {
    if (GameObject* o = panel.Get()) o->SetActive(show);
}

bool Showing(const GameObject* o) {
    // Looks at the whole hierarchy: a panel that is switched on under a hidden parent counts as
    // closed.
    return o && o->activeInHierarchy();
}

void Click() {
    if (SoundManager::Instance) SoundManager::Click();
}

// Takes a pointer to the member, so callers can name a clip without a SoundManager at hand; the
// clip is read only once the manager is known to exist.
void PlayLoopingMusic(AudioClipRef SoundManager::*clip) {
    if (SoundManager* s = SoundManager::Instance.Get()) SoundManager::PlayMusic(s->*clip, true);
}

}  // namespace

void MainMenuHomeScene::Reflect(TypeBuilder<MainMenuHomeScene>& t) {
    t.Field("StartMenu", &MainMenuHomeScene::StartMenu)
        .Field("WorldsChoose", &MainMenuHomeScene::WorldsChoose)
        .Field("LoadingScreen", &MainMenuHomeScene::LoadingScreen)
        .Field("Shop", &MainMenuHomeScene::Shop)
        .Field("Settings", &MainMenuHomeScene::Settings)
        .Field("removeAdBut", &MainMenuHomeScene::removeAdBut)
        .Field("AskResetPanel", &MainMenuHomeScene::AskResetPanel)
        .Field("soundImage", &MainMenuHomeScene::soundImage)
        .Field("musicImage", &MainMenuHomeScene::musicImage)
        .Field("soundImageOn", &MainMenuHomeScene::soundImageOn)
        .Field("soundImageOff", &MainMenuHomeScene::soundImageOff)
        .Field("musicImageOn", &MainMenuHomeScene::musicImageOn)
        .Field("musicImageOff", &MainMenuHomeScene::musicImageOff)
        .Field("slider", &MainMenuHomeScene::slider)
        .Field("progressText", &MainMenuHomeScene::progressText);
    t.Method("TurnSound", &MainMenuHomeScene::TurnSound)
        .Method("TurnMusic", &MainMenuHomeScene::TurnMusic)
        .Method("ExitGame", &MainMenuHomeScene::ExitGame)
        .Method("Exit", &MainMenuHomeScene::Exit)
        .Method("OpenFacebook", &MainMenuHomeScene::OpenFacebook)
        .Method("OpenGooglePlayLink", &MainMenuHomeScene::OpenGooglePlayLink)
        .Method("OpenStoreLink", &MainMenuHomeScene::OpenStoreLink)
        .Method("RemoveAds", &MainMenuHomeScene::RemoveAds)
        .Method("AskReset", &MainMenuHomeScene::AskReset)
        .Method("OpenSettings", &MainMenuHomeScene::OpenSettings)
        .Method("OpenWorldChoose", &MainMenuHomeScene::OpenWorldChoose)
        .Method("OpenStartMenu", &MainMenuHomeScene::OpenStartMenu)
        .Method("OpenShop", &MainMenuHomeScene::OpenShop)
        .Method("LoadScene", &MainMenuHomeScene::LoadScene)
        .Method("Back", &MainMenuHomeScene::Back);
}

void MainMenuHomeScene::Awake() {
    Instance = this;
    // The callback holds a handle instead of this, so it can tell when the menu is gone and add
    // nothing to the frame.
    Handle<MainMenuHomeScene> self = this;
    traceId_ = Trace::AddContributor([self](nlohmann::json& frame) {
        const MainMenuHomeScene* m = self.Get();
        if (!m) return;
        const std::string panel = m->OpenPanel();
        // A JSON null stands for no open panel, so the key is present either way.
        frame["menuPanel"] = panel.empty() ? nlohmann::json(nullptr) : nlohmann::json(panel);
        const MapControllerUI* map = m->scene().FindObjectOfType<MapControllerUI>();
        // Pages are counted from 1 in the trace: a currentPos of 0 is written as 1.
        frame["menuPage"] = map ? nlohmann::json(map->currentPos() + 1) : nlohmann::json(nullptr);
        frame["coins"] = GlobalValue::SavedCoins();
        SoundSettings::Trace(frame);
    });
}

void MainMenuHomeScene::OnDestroy() {
    // Uses the id kept from Awake, so the contributor does not outlive the menu.
    Trace::RemoveContributor(traceId_);
}

std::string MainMenuHomeScene::OpenPanel() const {
    // From the top of the screen down: what covers the others wins.
    for (const Handle<GameObject>* p : {&LoadingScreen, &AskResetPanel})
        if (Showing(p->Get())) return (*p)->name();
    if (const NotEnoughCoins* coins = NotEnoughCoins::Instance.Get(); coins && Showing(coins->Panel.Get()))
        return coins->Panel->name();
    for (const MainMenuHelper* helper : scene().FindObjectsOfType<MainMenuHelper>(true))
        if (Showing(helper->Helper.Get())) return helper->Helper->name();
    for (const Handle<GameObject>* p : {&Settings, &Shop, &WorldsChoose, &StartMenu})
        if (Showing(p->Get())) return (*p)->name();
    return {};
}

void MainMenuHomeScene::Start() {
    StartRoutine(Opening());
}

void MainMenuHomeScene::Update() {
    for (const char* key : kBackKeys)
        if (Input::GetKeyDown(key)) {
            Back();
            return;  // one press of two keys together is one step back
        }
}

void MainMenuHomeScene::Back() {
    // Top first, in the order OpenPanel names them; each does what the panel's own back
    // or close button does.
    if (Showing(LoadingScreen.Get())) return;
    if (Showing(AskResetPanel.Get())) {
        AskReset(false);
        return;
    }
    if (NotEnoughCoins* coins = NotEnoughCoins::Instance.Get(); coins && Showing(coins->Panel.Get())) {
        coins->Close();
        return;
    }
    for (MainMenuHelper* helper : scene().FindObjectsOfType<MainMenuHelper>(true))
        if (Showing(helper->Helper.Get())) {
            helper->HideHelper();
            return;
        }
    // Closing Settings or Shop brings the start menu back through their own methods. The start
    // menu has no case here, so Back does nothing on it and does not quit the game.
    if (Showing(Settings.Get())) {
        OpenSettings(false);
    } else if (Showing(Shop.Get())) {
        OpenShop(false);
    } else if (Showing(WorldsChoose.Get())) {
        OpenStartMenu();
    }
}

// A routine, because the first opening waits for the title jingle. The panels stay hidden during
// that wait; on later openings it runs through without waiting.
Routine MainMenuHomeScene::Opening() {
    GlobalValue::ApplyFirstRunDefaults();
    for (const Handle<GameObject>* p :
         {&StartMenu, &WorldsChoose, &LoadingScreen, &Shop, &AskResetPanel, &Settings})
        Show(*p, false);
    // The saved volumes hold from the first sound on, the title jingle included.
    SoundSettings::ApplyToChannels();
    PlayLoopingMusic(&SoundManager::musicsMenu);
    if (GlobalValue::isFirstOpenMainMenu) {
        // Cleared before the wait, and even when there is no SoundManager, so coming back to the
        // menu later skips the jingle.
        GlobalValue::isFirstOpenMainMenu = false;
        if (SoundManager* s = SoundManager::Instance.Get()) {
            // The title jingle plays alone; the menu music then starts from its beginning.
            s->PauseMusic(true);
            SoundManager::PlaySfx(s->beginSoundInMainMenu);
            co_await WaitForSeconds{s->beginSoundInMainMenu.length()};
            // Frames pass during the wait and the manager may be gone by then, so it is fetched
            // again instead of using the old pointer.
            if (SoundManager* again = SoundManager::Instance.Get()) {
                again->PauseMusic(false);
                SoundManager::ResetMusic();
            }
        }
    }
    if (SoundManager::Instance) SoundManager::PlayGameMusic();
    Show(StartMenu, true);
    ShowSwitchIcons();
    // Applied once more after the jingle and the music calls, so the routine ends with the saved
    // settings on the channels.
    SoundSettings::ApplyToChannels();
}

// Nothing refreshes these icons each frame, so code that changes isSound or isMusic has to call
// this afterwards.
void MainMenuHomeScene::ShowSwitchIcons() {
    if (Image* i = soundImage.Get()) i->sprite = GlobalValue::isSound ? soundImageOn : soundImageOff;
    if (Image* i = musicImage.Get()) i->sprite = GlobalValue::isMusic ? musicImageOn : musicImageOff;
}

void MainMenuHomeScene::TurnSound() {
    // The flag flips first because ShowSwitchIcons picks the sprite from it.
    GlobalValue::isSound = !GlobalValue::isSound;
    ShowSwitchIcons();
    SoundSettings::ApplyEffects();
}

void MainMenuHomeScene::TurnMusic() {
    GlobalValue::isMusic = !GlobalValue::isMusic;
    ShowSwitchIcons();
    SoundSettings::ApplyMusic();
}

void MainMenuHomeScene::ExitGame() {
    Application::Quit();
}

void MainMenuHomeScene::Exit() {
    Application::Quit();
}

// Only the click is played; no page is opened.
void MainMenuHomeScene::OpenFacebook() {
    Click();
}

void MainMenuHomeScene::OpenGooglePlayLink() {
    Click();
}

void MainMenuHomeScene::OpenStoreLink() {
    Click();
    // The address, the one-time reward and its stored flag belong to GameMode, so without one
    // there is nothing to open and a warning is logged.
    if (GameMode* mode = GameMode::Instance.Get())
        mode->OpenStoreLink();
    else
        Log::Warning("MainMenuHomeScene on '" + name() +
                     "': no GameMode is running; the store page is not opened");
}

void MainMenuHomeScene::RemoveAds() {
    if (Purchaser* p = Purchaser::Instance.Get()) p->BuyRemoveAds();
}

// Opens and closes the question with the same click. Unlike Settings and Shop it leaves the start
// menu's state alone, so it lies over whatever is showing.
void MainMenuHomeScene::AskReset(bool open) {
    Click();
    Show(AskResetPanel, open);
}

// Settings and the start menu trade places: false closes the one and always brings back the other,
// whatever was showing before.
void MainMenuHomeScene::OpenSettings(bool open) {
    Show(Settings, open);
    Show(StartMenu, !open);
}

void MainMenuHomeScene::OpenShop(bool open) {
    Show(Shop, open);
    Show(StartMenu, !open);
}

// Changes the music along with the panel; OpenStartMenu is its counterpart and restores the menu's
// track, so leave the chooser through that.
void MainMenuHomeScene::OpenWorldChoose() {
    Show(StartMenu, false);
    Show(WorldsChoose, true);
    Click();
    PlayLoopingMusic(&SoundManager::musicWorldChoose);
}

void MainMenuHomeScene::OpenStartMenu() {
    Show(StartMenu, true);
    Show(WorldsChoose, false);
    Click();
    PlayLoopingMusic(&SoundManager::musicsMenu);
}

void MainMenuHomeScene::LoadScene(std::string sceneName) {
    // The panels change only once the load has been accepted. When Start returns false the world
    // chooser stays up and the player can pick again, instead of facing a loading screen with
    // nothing behind it.
    if (!SceneLoading::Start(*this, sceneName, slider, progressText)) return;
    Show(WorldsChoose, false);
    Show(LoadingScreen, true);
}

}  // namespace ms
