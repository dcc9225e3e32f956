#pragma once
// A character card of the main menu. A character is unlocked when it is free
// (unlockDefault) or its key "Character" + id holds 1; a locked card shows its price and
// its unlock button. Buying takes exactly the price (not enough coins: the pop-up, nothing
// spent). Picking a locked card tries to buy it first; picking an unlocked one saves it as
// the chosen character (its id and its template's identity) and hands the template to the
// CharacterHolder, so the next level swaps it in. Characters 2 and 3 take their prices
// from DefaultValue when one exists.
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"

namespace ms {

class Animator;
class Text;

class MainMenu_ChracterChoose : public Component {
    MS_COMPONENT(MainMenu_ChracterChoose, Component)
  public:
    int characterID = 1;
    int price = 0;
    PrefabRef CharacterTemplate;
    bool unlockDefault = false;
    Handle<GameObject> UnlockButton;
    Handle<Text> pricetxt;
    Handle<Text> state;
    AudioClipRef pickSound;

    bool isUnlock() const { return isUnlock_; }
    static int ChosenCharacterID();

    void Unlock();
    void Pick();

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<MainMenu_ChracterChoose>& t);

  private:
    bool isUnlock_ = false;
    Handle<Animator> anim_;
};

}  // namespace ms
