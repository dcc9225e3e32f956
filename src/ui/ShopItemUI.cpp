/*
 * Runs one shop row, whose itemType decides what it shows and what Buy does: spend saved coins on
 * bullets or lives, play a video, or buy a coin pack. Coin purchases finish within the call, while
 * videos and packs pay out later through callbacks. The balances live in GlobalValue, and Refresh
 * rewrites the labels from there each frame. Callbacks hold the row by handle, since it may be
 * gone when they run.
 */
#include "ui/ShopItemUI.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "monetisation/Purchaser.h"
#include "monetisation/RewardAdService.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace ms {

MS_REGISTER_COMPONENT(ShopItemUI)

namespace {

void Write(const Handle<Text>& label, const std::string& value) {
    if (Text* t = label.Get()) t->text = value;
}

// The clip belongs to the SoundManager instance, so without one there is nothing to play.
void NotEnoughCoinsSound() {
    if (SoundManager* s = SoundManager::Instance.Get()) SoundManager::PlaySfx(s->soundNotEnoughCoin);
}

}  // namespace

void ShopItemUI::Reflect(TypeBuilder<ShopItemUI>& t) {
    t.Field("itemType", &ShopItemUI::itemType)
        .Field("rewarded", &ShopItemUI::rewarded)
        .Field("price", &ShopItemUI::price)
        .Field("watchVideocontainer", &ShopItemUI::watchVideocontainer)
        .Field("soundRewarded", &ShopItemUI::soundRewarded)
        .Field("priceTxt", &ShopItemUI::priceTxt)
        .Field("rewardedTxt", &ShopItemUI::rewardedTxt)
        .Field("rewardTimeCountDownTxt", &ShopItemUI::rewardTimeCountDownTxt);
    t.Method("Buy", &ShopItemUI::Buy);
}

// Gives the fewest digits that read back as the same float, without trailing zeros: 100 becomes
// "100" and 0.99 becomes "0.99".
std::string ShopItemUI::PriceText(float value) {
    // Fixed notation: the shortest form would write 100000 as "1e+05".
    std::array<char, 64> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (error != std::errc{}) return "?";
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer.data(), end);
}

// OnPurchased compares results with this number, so each pack needs its own; 0 means the row sells
// no pack.
int ShopItemUI::ProductNumber() const {
    switch (itemType) {
        case ITEM_TYPE::iap1:
            return 1;
        case ITEM_TYPE::iap2:
            return 2;
        case ITEM_TYPE::iap3:
            return 3;
        default:
            return 0;
    }
}

void ShopItemUI::Update() {
    Refresh();
}

void ShopItemUI::Refresh() {
    switch (itemType) {
        case ITEM_TYPE::buyDart:
            Write(priceTxt, PriceText(price));
            // This is the stock held now, not what a purchase adds. Both lives rows do the same,
            // while the coin video and the packs show the amount to be gained with a "+".
            Write(rewardedTxt, std::to_string(GlobalValue::Bullets()));
            break;
        case ITEM_TYPE::buyLive:
            Write(priceTxt, PriceText(price));
            Write(rewardedTxt, std::to_string(GlobalValue::SaveLives()));
            break;
        case ITEM_TYPE::watchVideo:
            Write(priceTxt, "视频");
            Write(rewardedTxt, "+" + std::to_string(rewarded));
            break;
        case ITEM_TYPE::watchVideoLive:
            Write(priceTxt, "视频");
            Write(rewardedTxt, std::to_string(GlobalValue::SaveLives()));
            break;
        case ITEM_TYPE::iap1:
        case ITEM_TYPE::iap2:
        case ITEM_TYPE::iap3:
            Write(priceTxt, "$" + PriceText(price));
            Write(rewardedTxt, "+" + std::to_string(rewarded));
            break;
    }
}

void ShopItemUI::Buy() {
    switch (itemType) {
        case ITEM_TYPE::buyDart:
            BuyWithCoins(false);
            break;
        case ITEM_TYPE::buyLive:
            BuyWithCoins(true);
            break;
        case ITEM_TYPE::watchVideo:
            WatchVideo(false);
            break;
        case ITEM_TYPE::watchVideoLive:
            WatchVideo(true);
            break;
        case ITEM_TYPE::iap1:
        case ITEM_TYPE::iap2:
        case ITEM_TYPE::iap3: {
            Purchaser* store = Purchaser::Instance.Get();
            if (!store) {
                Log::Warning("ShopItemUI on '" + name() +
                             "': no Purchaser is running; the coin pack is not sold");
                return;
            }
            // A token of 0 means not subscribed. One subscription serves however many purchases
            // are under way; a second one would add the coins twice for a single result.
            if (!iapToken_) {
                Handle<ShopItemUI> self = this;
                iapToken_ = Purchaser::iAPResult.Subscribe([self](int id) {
                    if (ShopItemUI* row = self.Get()) row->OnPurchased(id);
                });
            }
            // Counted, like the subscription, before the store is called, so a result that arrives
            // during the call is handled too.
            ++pending_;
            const int pack = ProductNumber();
            if (pack == 1) store->BuyItem1();
            if (pack == 2) store->BuyItem2();
            if (pack == 3) store->BuyItem3();
            break;
        }
    }
}

void ShopItemUI::BuyWithCoins(bool lives) {
    const int coins = GlobalValue::SavedCoins();
    const bool affordable = price <= static_cast<float>(coins);
    // Both refusals come before any balance changes and share one sound, so a player at the lives
    // limit hears the same as one with too few coins.
    if (!affordable || (lives && GlobalValue::SaveLives() >= kMaxLivesToBuy)) {
        NotEnoughCoinsSound();
        return;
    }
    // Coins are whole but price is a float, so its fraction is dropped: with 100 coins and a price
    // of 99.5, the row takes 99 and leaves 1.
    GlobalValue::SetSavedCoins(coins - static_cast<int>(std::trunc(price)));
    if (lives)
        GlobalValue::SetSaveLives(GlobalValue::SaveLives() + rewarded);
    else
        GlobalValue::SetBullets(GlobalValue::Bullets() + rewarded);
    if (SoundManager::Instance) SoundManager::PlaySfx(soundRewarded);
}

void ShopItemUI::WatchVideo(bool lives) {
    RewardAdService* ads = RewardAdService::Ins.Get();
    if (!ads) {
        Log::Warning("ShopItemUI on '" + name() + "': no RewardAdService in this scene; no video is shown");
        return;
    }
    // The amount is taken now: the reward is what the row offered when it was tapped.
    const int amount = rewarded;
    Handle<ShopItemUI> self = this;
    // The reward is added before the row's handle is looked at, so it arrives even if the row was
    // destroyed during the video; only the sound and the label refresh are then left out.
    ads->Play(RewardAdService::Completion{[self, amount, lives] {
        if (lives)
            GlobalValue::SetSaveLives(GlobalValue::SaveLives() + amount);
        else
            GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() + amount);
        Rewarded(self);
    }});
}

void ShopItemUI::OnPurchased(int productNumber) {
    if (productNumber != ProductNumber()) return;  // another row's pack
    // pending_ counts the purchases this row still awaits, and the subscription ends with the
    // last. Two taps make it 2; the first result leaves 1 and keeps listening, the second reaches
    // 0 and unsubscribes.
    if (--pending_ <= 0) {
        Purchaser::iAPResult.Unsubscribe(iapToken_);
        iapToken_ = 0;
        pending_ = 0;
    }
    GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() + rewarded);
    Rewarded(this);
}

// Takes a handle and uses no row of its own, so a callback can call it after the row is gone.
void ShopItemUI::Rewarded(const Handle<ShopItemUI>& row) {
    ShopItemUI* r = row.Get();
    if (!r) return;
    if (SoundManager::Instance) SoundManager::PlaySfx(r->soundRewarded);
    r->Refresh();
}

// The event is static and outlives the row, so the subscription must end here or callbacks of
// destroyed rows would pile up in it.
void ShopItemUI::OnDestroy() {
    if (iapToken_) Purchaser::iAPResult.Unsubscribe(iapToken_);
    iapToken_ = 0;
    pending_ = 0;
}

}  // namespace ms
