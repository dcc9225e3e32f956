#pragma once
// The shop's fixed consumables: one life, one dart, one power dart or one god item per
// tap, each for its price in coins. With a DefaultValue running (the game started from
// its boot scene) the prices are the ones it carries, and the dart row's buy button hides
// when darts are unlimited. A tap without enough coins opens the NotEnoughCoins pop-up and
// spends nothing; a purchase that leaves exactly 0 coins is fine. With unlimited darts a
// dart tap only logs "No Limit Bullet" and charges nothing.
//
// The stock labels are re-read from the saved progress every frame: "Remain: N", or "MAX"
// for unlimited darts. livesTxt is kept for the editor's data and not written (the lives
// stock shows on a ShopItemUI row of its own).
#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"

namespace ms {

class Text;

class MainMenuShopItems : public Component {
    MS_COMPONENT(MainMenuShopItems, Component)
  public:
    int livePrice = 10;
    int bulletPrice = 20;
    int powerBulletPrice = 30;
    int godPrice = 50;
    AudioClipRef boughtSound;
    float boughtSoundVolume = 0.5f;
    Handle<Text> livePriceTxt;
    Handle<Text> bulletPriceTxt;
    Handle<Text> powerBulletPriceTxt;
    Handle<Text> godPriceTxt;
    Handle<Text> livesTxt;  // not written
    Handle<Text> bulletTxt;
    Handle<Text> powerBulletTxt;
    Handle<Text> godItemTxt;
    Handle<GameObject> normalBtn;  // the buy-dart button

    void BuyLive();
    void BuyBullet();
    void BuyPowerBullet();
    void BuyGodItem();

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<MainMenuShopItems>& t);

  private:
    // Takes `price` coins when there are enough (false, with the pop-up, otherwise).
    bool Pay(int price);
    void Bought();
};

}  // namespace ms
