#pragma once
// The continue offer, shown by MenuManager.OpenSaveMe after a death the player can afford
// to continue from. It stops the world (time scale 0) while it is open.
//
// With saved lives the sub-panel `fuhuo` offers a life ("复活：" + lives) and no countdown.
// Without, `dengdai` offers coins (enabled only when the coins reach the continue cost)
// and a rewarded video (enabled only when a video service exists) against a countdown of
// `timer` units that loses `timeStep` on every frame: the world is stopped, so frames are
// counted, not seconds; with the defaults the forced game over comes on the 151st frame
// after the panel opened. The countdown holds while a video plays. With neither choice
// enabled it starts at 0 and the game over follows on the next frame.
//
// A game over from here (timeout or Over) counts no second attempt and removes this
// component: the level only goes on by a reload.
#include "platform/scene/Component.h"

namespace ms {

class Button;
class Image;
class Text;

class Menu_AskSaveMe : public Component {
    MS_COMPONENT(Menu_AskSaveMe, Component)
  public:
    Handle<Text> timerTxt;         // whole countdown units left
    Handle<Text> rewardedLiveTxt;  // "+" rewardedLive
    Handle<Image> timerImage;      // radial fill: time left / timer
    int rewardedLive = 3;          // lives one rewarded video grants
    float timer = 3.0f;            // countdown length in countdown units
    Handle<Button> btnSaveByCoin;
    Handle<Button> btnWatchVideoAd;
    Handle<GameObject> fuhuo;    // the player still has saved lives
    Handle<GameObject> dengdai;  // the countdown with the coin and video offer
    Handle<Text> livesTxt;       // on fuhuo: "复活：" + lives

    void ContinueLive();
    // Restarts the level.
    void resst();
    // Declines: the final game over.
    void Over();
    void SaveByCoin();
    void WatchVideoAd();
    // The video service's answer; true gives rewardedLive lives and continues.
    void AdsManager_AdResult(bool rewarded);

    float timerCountDown() const { return timerCountDown_; }
    float timeStep() const { return timeStep_; }
    bool isLives() const { return isLives_; }

    void OnEnable() override;
    void Update() override;
    static void Reflect(TypeBuilder<Menu_AskSaveMe>& t);

  private:
    void ShowCountdown();
    void EndInGameOver();

    float timerCountDown_ = 0;
    float timeStep_ = 0.02f;  // per frame, not scaled by the frame time
    bool isLives_ = false;    // true while the countdown runs (no saved lives)
    int shownSeconds_ = -1;
};

}  // namespace ms
