#pragma once
// One configurable row of the shop: darts or lives for coins, a coin pack for money, or
// coins or lives for a rewarded video. Every frame it shows its price and what it gives
// (the stock for darts and lives, "+N" for coins); prices print as the shortest decimal
// form of the float (100 as "100", 0.99 as "0.99").
//
//   buyDart        price coins -> Bullets += rewarded
//   buyLive        price coins -> SaveLives += rewarded, refused from 100 lives up
//   iap1..iap3     coin pack 1..3 through the Purchaser -> SavedCoins += rewarded
//   watchVideo     a rewarded video watched to the end -> SavedCoins += rewarded
//   watchVideoLive a rewarded video watched to the end -> SaveLives += rewarded
//
// Coin packs: the row subscribes to Purchaser::iAPResult (once) before it asks for its
// pack. The event carries the product number of what was bought, and only the row selling
// that pack is paid, once per event; rows waiting for other packs stay subscribed, so a
// pack that failed or was cancelled never pays out on another pack's success. A failed
// purchase raises no event, so the row waits on for its own pack; it unsubscribes once
// every purchase it started has been paid for.
//
// Not enough coins (or lives already at 100): soundNotEnoughCoin, nothing spent.
#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class Text;

class ShopItemUI : public Component {
    MS_COMPONENT(ShopItemUI, Component)
  public:
    enum class ITEM_TYPE { buyDart, iap1, iap2, iap3, watchVideo, buyLive, watchVideoLive };
    // Lives are never bought at or above this many (one purchase may pass it by
    // rewarded - 1).
    static constexpr int kMaxLivesToBuy = 100;

    ITEM_TYPE itemType = ITEM_TYPE::buyDart;
    int rewarded = 100;
    float price = 100;
    Handle<GameObject> watchVideocontainer;  // not used by logic
    AudioClipRef soundRewarded;
    Handle<Text> priceTxt;
    Handle<Text> rewardedTxt;
    Handle<Text> rewardTimeCountDownTxt;  // not written

    void Buy();
    // The price and reward labels, from the saved progress as it is now.
    void Refresh();

    // The coin pack a row sells (1 to 3), 0 for every other type.
    int ProductNumber() const;
    // Subscribed to Purchaser::iAPResult, waiting for its pack.
    bool awaitingPurchase() const { return iapToken_ != 0; }
    // The shortest decimal text of a price (100 -> "100", 4.99 -> "4.99").
    static std::string PriceText(float price);

    void Update() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<ShopItemUI>& t);

  private:
    void OnPurchased(int productNumber);
    void BuyWithCoins(bool lives);
    void WatchVideo(bool lives);
    static void Rewarded(const Handle<ShopItemUI>& row);

    int iapToken_ = 0;
    int pending_ = 0;  // coin packs asked for and not paid yet (failures stay counted)
};

}  // namespace ms

MS_ENUM_NAMES(ms::ShopItemUI::ITEM_TYPE, "buyDart", "iap1", "iap2", "iap3", "watchVideo", "buyLive",
              "watchVideoLive")
