#pragma once
// One upgrade track of the shop. The track's steps are bought in order for their coin
// price; the saved progress keeps, under the track's name T, how many steps were bought
// (T) and the power of the last one (T + "UpgradeItemPower"), which the hero reads when a
// level starts:
//
//   sword           melee damage added            dart            dart damage added
//   hidingRecharge  seconds off the hiding skill  skillRecharge   seconds off skill A
//   doggeRecharge   seconds off the dash          playSpeed       per cent of run speed
//                                                                 (the hero goes by the
//                                                                 steps bought)
//
// The row shows the name, the power ("-N" for the three recharge tracks, which shorten a
// cooldown, "+N" otherwise, N truncated), the next step's price and one dot per step:
// bought dots on, the rest off, dots beyond the track's length hidden. Once every step is
// bought the price reads "MAX" and the buy button is disabled and hidden. A tap without
// enough coins plays soundNotEnoughCoin and spends nothing.
#include <string>
#include <vector>

#include "platform/render/SpriteAsset.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"
#include "ui/UpgradeValue.h"

namespace ms {

class Button;
class Image;
class Text;

class UpgradeItemUI : public Component {
    MS_COMPONENT(UpgradeItemUI, Component)
  public:
    enum class UPGRADE_ITEM_TYPE { sword, dart, hidingRecharge, skillRecharge, doggeRecharge, playSpeed };

    UPGRADE_ITEM_TYPE upgradeType = UPGRADE_ITEM_TYPE::sword;
    std::string itemName = "ITEM NAME";
    int maxUpgrade = 0;  // the number of steps, set on the first frame
    std::vector<UpgradeValue> itemUpgrade;
    std::vector<Handle<Image>> upgradeDots;
    SpriteAsset dotImageOn;
    SpriteAsset dotImageOff;
    Handle<Text> nameTxt;
    Handle<Text> extraTxt;
    Handle<Text> coinTxt;
    int coinPrice = 1;
    Handle<Button> upgradeButton;

    // The saved-progress name of a track ("sword", ..., "playSpeed").
    static std::string_view TypeName(UPGRADE_ITEM_TYPE type);
    // Steps bought so far (the index of the next one).
    int nextUpgradeLevel() const { return nextUpgradeLevel_; }

    void Upgrade();
    void Refresh();

    void Start() override;
    static void Reflect(TypeBuilder<UpgradeItemUI>& t);

  private:
    void ShowDots(int on);

    int nextUpgradeLevel_ = 0;
};

}  // namespace ms

MS_ENUM_NAMES(ms::UpgradeItemUI::UPGRADE_ITEM_TYPE, "sword", "dart", "hidingRecharge", "skillRecharge",
              "doggeRecharge", "playSpeed")
