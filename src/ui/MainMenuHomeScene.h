#pragma once
// The main menu's controller: it switches between the title (StartMenu), the world and
// level chooser (WorldsChoose), the shop, the settings and the reset question, and loads
// the chosen scene behind the loading screen.
//
// Opening (first frame): the first-run defaults are applied once per installation; every
// panel hides and the menu music starts. On the first opening in a run the music waits
// for the title jingle (beginSoundInMainMenu) and starts again from its beginning; then
// the title shows with the sound and music icons of GlobalValue's switches. The channels
// follow SoundSettings (switches and saved volumes) from the opening's first step on.
//
// Back: Escape, a phone's back key or the gamepad's east face button close the panel on
// top as its own back or close button does (the reset question, a pop-up, the level
// chooser, the heroes, settings, the shop, then the world chooser back to the title); on
// the title and behind the loading screen it does nothing.
//
// The trace's "menuPanel" names the panel on top (the loading screen, the reset question,
// a pop-up or sub-panel shown by a MainMenuHelper, settings, shop, worlds, the title),
// by its object's name; "menuPage" is the level chooser's page (1 up) while it shows;
// "coins" is the saved coin balance, as in a level.
// "musicVolume" and "sfxVolume" are the saved volume choices in percent.
#include <string>

#include "platform/render/SpriteAsset.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class Image;
class ProgressBar;
class Text;

class MainMenuHomeScene : public Component {
    MS_COMPONENT(MainMenuHomeScene, Component)
  public:
    static inline Handle<MainMenuHomeScene> Instance;

    Handle<GameObject> StartMenu;
    Handle<GameObject> WorldsChoose;
    Handle<GameObject> LoadingScreen;
    Handle<GameObject> Shop;
    Handle<GameObject> Settings;
    Handle<GameObject> removeAdBut;  // not read by logic
    Handle<GameObject> AskResetPanel;
    Handle<Image> soundImage;
    Handle<Image> musicImage;
    SpriteAsset soundImageOn;
    SpriteAsset soundImageOff;
    SpriteAsset musicImageOn;
    SpriteAsset musicImageOff;
    Handle<ProgressBar> slider;
    Handle<Text> progressText;

    void TurnSound();
    void TurnMusic();
    void ExitGame();
    void Exit();
    void OpenFacebook();
    void OpenGooglePlayLink();
    void OpenStoreLink();
    void RemoveAds();
    void AskReset(bool open);
    void OpenSettings(bool open);
    void OpenWorldChoose();
    void OpenStartMenu();
    void OpenShop(bool open);
    // Worlds hidden, loading screen shown, `name` loaded in the background with the bar.
    void LoadScene(std::string name);
    // What the back keys do (see the top of the file).
    void Back();
    static constexpr const char* kBackKeys[] = {"<Keyboard>/escape", "<Keyboard>/back",
                                                "<Gamepad>/buttonEast"};

    // The name the trace shows for the panel on top, or "" while none shows.
    std::string OpenPanel() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<MainMenuHomeScene>& t);

  private:
    Routine Opening();
    void ShowSwitchIcons();

    int traceId_ = 0;
};

}  // namespace ms
