/*
 * Runs one character card: it reads from the save whether the character is unlocked, sells it for
 * coins and records it as the chosen one. Awake settles the price before Start prints it and loads
 * the unlock state into isUnlock_, which Update, Pick and Unlock then use. The cards do not talk
 * to each other: the chosen id in GlobalValue is their shared state, and each card compares itself
 * with it every frame.
 */
#include "ui/MainMenu_ChracterChoose.h"

#include <string>

#include "audio/SoundManager.h"
#include "core/CharacterHolder.h"
#include "core/DefaultValue.h"
#include "core/GlobalValue.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/NotEnoughCoins.h"

namespace ms {

MS_REGISTER_COMPONENT(MainMenu_ChracterChoose)

namespace {
// Each character has a key of its own: id 3 gives the Character prefix followed by "3".
std::string UnlockKey(int id) {
    return std::string(GlobalValue::Character) + std::to_string(id);
}
void Click() {
    if (SoundManager::Instance) SoundManager::Click();
}
}  // namespace

void MainMenu_ChracterChoose::Reflect(TypeBuilder<MainMenu_ChracterChoose>& t) {
    t.Field("characterID", &MainMenu_ChracterChoose::characterID)
        .Field("price", &MainMenu_ChracterChoose::price)
        .Field("CharacterTemplate", &MainMenu_ChracterChoose::CharacterTemplate)
        .Field("unlockDefault", &MainMenu_ChracterChoose::unlockDefault)
        .Field("UnlockButton", &MainMenu_ChracterChoose::UnlockButton)
        .Field("pricetxt", &MainMenu_ChracterChoose::pricetxt)
        .Field("state", &MainMenu_ChracterChoose::state)
        .Field("pickSound", &MainMenu_ChracterChoose::pickSound);
    t.Method("Unlock", &MainMenu_ChracterChoose::Unlock).Method("Pick", &MainMenu_ChracterChoose::Pick);
}

// Character 1 counts as chosen until a pick has been saved.
int MainMenu_ChracterChoose::ChosenCharacterID() {
    return GlobalValue::GetInt(GlobalValue::ChoosenCharacterID, 1);
}

void MainMenu_ChracterChoose::Awake() {
    if (const DefaultValue* d = DefaultValue::Instance.Get()) {
        // Other ids keep the price set on the card, as do these two when no DefaultValue is
        // running.
        if (characterID == 2) price = d->char2Price;
        if (characterID == 3) price = d->char3Price;
    }
}

void MainMenu_ChracterChoose::Start() {
    anim_ = gameObject().GetComponent<Animator>();
    isUnlock_ = unlockDefault || GlobalValue::GetInt(UnlockKey(characterID), 0) == 1;
    if (GameObject* b = UnlockButton.Get()) b->SetActive(!isUnlock_);
    if (Text* p = pricetxt.Get()) p->text = std::to_string(price);
}

void MainMenu_ChracterChoose::Update() {
    // A locked card leaves its state label as it is. On unlocked cards, picking one turns the
    // previous card's "Picked" back to "Choose" at its next update.
    if (!isUnlock_) return;
    if (Text* s = state.Get()) s->text = ChosenCharacterID() == characterID ? "Picked" : "Choose";
}

void MainMenu_ChracterChoose::Unlock() {
    Click();
    const int coins = GlobalValue::SavedCoins();
    // Having exactly the price is enough: 100 coins for a price of 100 leaves 0. Too few coins
    // return before anything is saved.
    if (coins < price) {
        if (NotEnoughCoins* pop = NotEnoughCoins::Instance.Get())
            pop->ShowUp();
        else
            Log::Warning("MainMenu_ChracterChoose on '" + name() +
                         "': not enough coins and no NotEnoughCoins pop-up");
        return;
    }
    GlobalValue::SetSavedCoins(coins - price);
    GlobalValue::SetInt(UnlockKey(characterID), 1);
    // The flag is read from the save only in Start, so it must be set here too for the card to
    // become pickable at once.
    isUnlock_ = true;
    if (GameObject* b = UnlockButton.Get()) b->SetActive(false);
}

void MainMenu_ChracterChoose::Pick() {
    if (!isUnlock_) {
        // Buying does not pick: after a successful purchase a second press is needed to choose the
        // character. Unlock plays the click itself, so returning here also avoids a double click.
        Unlock();
        return;
    }
    Click();
    if (Animator* a = anim_.Get()) a->SetTrigger("Pick");
    if (SoundManager::Instance) SoundManager::PlaySfx(pickSound);
    GlobalValue::SetInt(GlobalValue::ChoosenCharacterID, characterID);
    GlobalValue::SetInt(GlobalValue::ChoosenCharacterInstanceID, CharacterTemplate.identity());
    if (CharacterHolder* holder = CharacterHolder::Instance.Get())
        holder->CharacterPicked = CharacterTemplate;
    else
        Log::Warning("MainMenu_ChracterChoose on '" + name() +
                     "': no CharacterHolder is running; the pick holds from the next start");
}

}  // namespace ms
