/*
 * Shows one upgrade track and sells its next step, with GlobalValue holding the real progress
 * under the track's name. Start sizes the track and draws the row; Upgrade rereads the saved
 * level, takes the coins, stores the new power and level, then calls Refresh, which reads
 * everything back. nextUpgradeLevel_ is a copy, and no purchase is decided from it.
 */
#include "ui/UpgradeItemUI.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ms {

MS_REGISTER_COMPONENT(UpgradeItemUI)

void UpgradeItemUI::Reflect(TypeBuilder<UpgradeItemUI>& t) {
    t.Field("upgradeType", &UpgradeItemUI::upgradeType)
        .Field("itemName", &UpgradeItemUI::itemName)
        .Field("maxUpgrade", &UpgradeItemUI::maxUpgrade)
        .Field("itemUpgrade", &UpgradeItemUI::itemUpgrade)
        .Field("upgradeDots", &UpgradeItemUI::upgradeDots)
        .Field("dotImageOn", &UpgradeItemUI::dotImageOn)
        .Field("dotImageOff", &UpgradeItemUI::dotImageOff)
        .Field("nameTxt", &UpgradeItemUI::nameTxt)
        .Field("extraTxt", &UpgradeItemUI::extraTxt)
        .Field("coinTxt", &UpgradeItemUI::coinTxt)
        .Field("coinPrice", &UpgradeItemUI::coinPrice)
        .Field("upgradeButton", &UpgradeItemUI::upgradeButton);
    t.Method("Upgrade", &UpgradeItemUI::Upgrade);
}

std::string_view UpgradeItemUI::TypeName(UPGRADE_ITEM_TYPE type) {
    // Indexed by enum value, so the MS_ENUM_NAMES list must keep the enum's order. The strings are
    // also save keys: renaming one orphans its saved progress.
    return EnumNames<UPGRADE_ITEM_TYPE>::names[static_cast<int>(type)];
}

void UpgradeItemUI::Start() {
    // Has to come before Refresh, which compares the saved level with it.
    maxUpgrade = static_cast<int>(itemUpgrade.size());
    if (Text* t = nameTxt.Get()) t->text = itemName;
    Refresh();
}

void UpgradeItemUI::Refresh() {
    const std::string_view key = TypeName(upgradeType);
    // The recharge tracks shorten a cooldown; the others add to a power.
    const bool shortens = upgradeType == UPGRADE_ITEM_TYPE::hidingRecharge ||
                          upgradeType == UPGRADE_ITEM_TYPE::skillRecharge ||
                          upgradeType == UPGRADE_ITEM_TYPE::doggeRecharge;
    // Truncated for the label only: a saved 1.75 shows as 1.
    const int power = static_cast<int>(std::trunc(GlobalValue::UpgradeItemPower(key)));
    if (Text* t = extraTxt.Get()) t->text = (shortens ? "-" : "+") + std::to_string(power);
    nextUpgradeLevel_ = GlobalValue::UpgradedItem(key);
    // With 3 steps, levels 0 to 2 have a next step and 3 reads MAX, which also keeps the index
    // below in range.
    const bool more = nextUpgradeLevel_ >= 0 && nextUpgradeLevel_ < maxUpgrade;
    if (more) coinPrice = itemUpgrade[static_cast<size_t>(nextUpgradeLevel_)].price;
    if (Text* t = coinTxt.Get()) t->text = more ? std::to_string(coinPrice) : "MAX";
    if (Button* b = upgradeButton.Get()) {
        b->interactable = more;
        b->gameObject().SetActive(more);
    }
    ShowDots(more ? std::max(nextUpgradeLevel_, 0) : maxUpgrade);
}

void UpgradeItemUI::ShowDots(int on) {
    for (size_t i = 0; i < upgradeDots.size(); ++i) {
        Image* dot = upgradeDots[i].Get();
        if (!dot) continue;
        const int index = static_cast<int>(i);
        // Five dots on a 3-step track at level 1: dot 0 on, 1 and 2 off, 3 and 4 hidden.
        dot->gameObject().SetActive(index < maxUpgrade);
        dot->sprite = index < on ? dotImageOn : dotImageOff;
    }
}

void UpgradeItemUI::Upgrade() {
    const std::string_view key = TypeName(upgradeType);
    const int bought = GlobalValue::UpgradedItem(key);
    // A full track (or a save from a longer one) has no next step to sell.
    if (bought < 0 || bought >= static_cast<int>(itemUpgrade.size())) return;
    coinPrice = itemUpgrade[static_cast<size_t>(bought)].price;
    const int coins = GlobalValue::SavedCoins();
    SoundManager* sound = SoundManager::Instance.Get();
    // Coins equal to the price are enough: 100 coins buy a 100-coin step and leave 0.
    if (coins < coinPrice) {
        if (sound) SoundManager::PlaySfx(sound->soundNotEnoughCoin);
        return;
    }
    if (sound) SoundManager::PlaySfx(sound->soundUpgrade);
    GlobalValue::SetSavedCoins(coins - coinPrice);
    // Overwrites the power: steps of 1 then 3 end at 3, not 4.
    GlobalValue::UpgradeItemPower(key, itemUpgrade[static_cast<size_t>(bought)].power);
    nextUpgradeLevel_ = bought + 1;
    GlobalValue::UpgradedItem(key, nextUpgradeLevel_);
    Refresh();
}

}  // namespace ms
