/*
 * Sells the shop's four consumables for coins and keeps their labels in step with the save. Awake
 * takes over the prices and Start prints them once, so a price changed after Start is charged but
 * not shown. Update rewrites the stock labels every frame, which is why the purchase methods touch
 * no label. Each purchase runs in the same order: Pay takes the coins or refuses, the stock held
 * in GlobalValue grows by one, and Bought plays the sound.
 */
#include "ui/MainMenuShopItems.h"

#include <string>

#include "audio/SoundManager.h"
#include "core/DefaultValue.h"
#include "core/GlobalValue.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/text/TextTable.h"
#include "platform/ui/Text.h"
#include "ui/NotEnoughCoins.h"

namespace ms {

MS_REGISTER_COMPONENT(MainMenuShopItems)

namespace {

// Without a running DefaultValue the darts count as limited, so they are sold and counted like the
// other items.
bool UnlimitedDarts() {
    const DefaultValue* d = DefaultValue::Instance.Get();
    return d && d->defaultBulletMax;
}

// A label that is not assigned is skipped.
void Write(const Handle<Text>& label, const std::string& value) {
    if (Text* t = label.Get()) t->text = value;
}

}  // namespace

void MainMenuShopItems::Reflect(TypeBuilder<MainMenuShopItems>& t) {
    t.Field("livePrice", &MainMenuShopItems::livePrice)
        .Field("bulletPrice", &MainMenuShopItems::bulletPrice)
        .Field("powerBulletPrice", &MainMenuShopItems::powerBulletPrice)
        .Field("godPrice", &MainMenuShopItems::godPrice)
        .Field("boughtSound", &MainMenuShopItems::boughtSound)
        .Field("boughtSoundVolume", &MainMenuShopItems::boughtSoundVolume)
        .Field("livePriceTxt", &MainMenuShopItems::livePriceTxt)
        .Field("bulletPriceTxt", &MainMenuShopItems::bulletPriceTxt)
        .Field("powerBulletPriceTxt", &MainMenuShopItems::powerBulletPriceTxt)
        .Field("godPriceTxt", &MainMenuShopItems::godPriceTxt)
        .Field("livesTxt", &MainMenuShopItems::livesTxt)
        .Field("bulletTxt", &MainMenuShopItems::bulletTxt)
        .Field("powerBulletTxt", &MainMenuShopItems::powerBulletTxt)
        .Field("godItemTxt", &MainMenuShopItems::godItemTxt)
        .Field("normalBtn", &MainMenuShopItems::normalBtn);
    t.Method("BuyLive", &MainMenuShopItems::BuyLive)
        .Method("BuyBullet", &MainMenuShopItems::BuyBullet)
        .Method("BuyPowerBullet", &MainMenuShopItems::BuyPowerBullet)
        .Method("BuyGodItem", &MainMenuShopItems::BuyGodItem);
}

void MainMenuShopItems::Awake() {
    const DefaultValue* d = DefaultValue::Instance.Get();
    // Without a DefaultValue the prices set on the component stay in force and the dart button
    // keeps the state it had.
    if (!d) return;
    livePrice = d->livePrice;
    bulletPrice = d->bulletPrice;
    powerBulletPrice = d->powerBulletPrice;
    godPrice = d->godPrice;
    if (GameObject* b = normalBtn.Get()) b->SetActive(!d->defaultBulletMax);
}

void MainMenuShopItems::Start() {
    Write(livePriceTxt, std::to_string(livePrice));
    Write(bulletPriceTxt, std::to_string(bulletPrice));
    Write(powerBulletPriceTxt, std::to_string(powerBulletPrice));
    Write(godPriceTxt, std::to_string(godPrice));
}

void MainMenuShopItems::Update() {
    // "MAX" replaces the whole label; otherwise {0} is filled with the saved count, so with 3
    // darts the label ends in 3.
    Write(bulletTxt,
          UnlimitedDarts() ? "MAX" : TrFormat("剩余：{0}", {std::to_string(GlobalValue::Bullets())}));
    Write(powerBulletTxt, TrFormat("剩余：{0}", {std::to_string(GlobalValue::powerBullet())}));
    Write(godItemTxt, TrFormat("剩余：{0}", {std::to_string(GlobalValue::storeGod())}));
}

// Coins leave the balance only on the path that returns true, so callers must add the goods after
// that and not before. With a price of 20, a balance of 20 passes and leaves 0, while 19 opens the
// pop-up and stays 19.
bool MainMenuShopItems::Pay(int price) {
    const int coins = GlobalValue::SavedCoins();
    if (coins < price) {
        if (NotEnoughCoins* pop = NotEnoughCoins::Instance.Get())
            pop->ShowUp();
        else
            Log::Warning("MainMenuShopItems on '" + name() +
                         "': not enough coins and no NotEnoughCoins pop-up");
        return false;
    }
    GlobalValue::SetSavedCoins(coins - price);
    return true;
}

void MainMenuShopItems::Bought() {
    if (SoundManager::Instance) SoundManager::PlaySfx(boughtSound, boughtSoundVolume);
}

void MainMenuShopItems::BuyLive() {
    // Leaving before the stock is touched keeps a refused payment from giving a free life; the
    // other purchases rely on the same order.
    if (!Pay(livePrice)) return;
    GlobalValue::SetSaveLives(GlobalValue::SaveLives() + 1);
    Bought();
}

void MainMenuShopItems::BuyBullet() {
    // Unlimited darts have nothing to add, so nothing is charged for them either.
    if (UnlimitedDarts()) {
        Log::Info("No Limit Bullet");
        return;
    }
    if (!Pay(bulletPrice)) return;
    GlobalValue::SetBullets(GlobalValue::Bullets() + 1);
    Bought();
}

void MainMenuShopItems::BuyPowerBullet() {
    if (!Pay(powerBulletPrice)) return;
    GlobalValue::SetPowerBullet(GlobalValue::powerBullet() + 1);
    Bought();
}

void MainMenuShopItems::BuyGodItem() {
    if (!Pay(godPrice)) return;
    GlobalValue::SetStoreGod(GlobalValue::storeGod() + 1);
    Bought();
}

}  // namespace ms
