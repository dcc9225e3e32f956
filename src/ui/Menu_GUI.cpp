/*
 * Keeps the coin and life labels in step with the saved progress and drives the three scroll
 * icons. A pickup reaches ScrollCollectAnim, which fires an animator trigger and records the
 * scroll in a flag. Those flags outlast the animators' own state: when the HUD is enabled again,
 * OnEnable only raises a request, and the next Update replays the icons from them.
 */
#include "ui/Menu_GUI.h"

#include <string>

#include "core/GlobalValue.h"
#include "core/LevelMapType.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Text.h"

namespace ms {

MS_REGISTER_COMPONENT(Menu_GUI)

void Menu_GUI::Reflect(TypeBuilder<Menu_GUI>& t) {
    t.Field("coinText", &Menu_GUI::coinText)
        .Field("liveTxt", &Menu_GUI::liveTxt)
        .Field("scrollGroup", &Menu_GUI::scrollGroup)
        .Field("scroll1Anim", &Menu_GUI::scroll1Anim)
        .Field("scroll2Anim", &Menu_GUI::scroll2Anim)
        .Field("scroll3Anim", &Menu_GUI::scroll3Anim)
        .Field("isScroll1Collected", &Menu_GUI::isScroll1Collected)
        .Field("isScroll2Colltected", &Menu_GUI::isScroll2Colltected)
        .Field("isScroll3Collected", &Menu_GUI::isScroll3Collected)
        .Field("firstPlay", &Menu_GUI::firstPlay);
}

void Menu_GUI::Awake() {
    Instance = this;
}

// Clearing firstPlay here separates the first showing from later ones: an OnEnable before this
// point asks for no replay, each one after it does.
void Menu_GUI::Start() {
    if (LevelMapType::IsBossFight(scene()))
        if (GameObject* g = scrollGroup.Get()) g->SetActive(false);
    firstPlay = false;
}

void Menu_GUI::OnEnable() {
    // The icons' animators start over when they come back on, which may be after this
    // call; their state is set again on the next update.
    if (!firstPlay) replayCollected_ = true;
}

void Menu_GUI::Update() {
    // Counters change rarely: the labels are rewritten only then.
    const int coins = GlobalValue::SavedCoins();
    // The remembered value starts at -1, so a balance of 0 is still written on the first update.
    // It changes only together with the label, so while no label is set the number stays pending.
    if (Text* t = coinText.Get(); t && coins != shownCoins_) {
        t->text = std::to_string(coins);
        shownCoins_ = coins;
    }
    const int lives = GlobalValue::SaveLives();
    if (Text* t = liveTxt.Get(); t && lives != shownLives_) {
        t->text = std::to_string(lives);
        shownLives_ = lives;
    }
    if (replayCollected_) {
        // Lowered before the replay, so each return of the HUD triggers it once and not on every
        // frame.
        replayCollected_ = false;
        ShowCollectedAgain();
    }
}

void Menu_GUI::ShowCollectedAgain() {
    const std::pair<bool, Animator*> scrolls[] = {{isScroll1Collected, scroll1Anim.Get()},
                                                  {isScroll2Colltected, scroll2Anim.Get()},
                                                  {isScroll3Collected, scroll3Anim.Get()}};
    for (const auto& [collected, anim] : scrolls)
        if (collected && anim) anim->SetTrigger("isCollected");
}

// The flag is set even when the icon has no animator, and an unknown ID leaves before anything
// changes. For example, ID 2 with noAnimation false fires "collect" on the second icon; after the
// HUD was hidden and shown again, ShowCollectedAgain gives that icon "isCollected".
void Menu_GUI::ScrollCollectAnim(int ID, bool noAnimation) {
    Animator* anim = nullptr;
    bool* collected = nullptr;
    switch (ID) {
        case 1:
            anim = scroll1Anim.Get();
            collected = &isScroll1Collected;
            break;
        case 2:
            anim = scroll2Anim.Get();
            collected = &isScroll2Colltected;
            break;
        case 3:
            anim = scroll3Anim.Get();
            collected = &isScroll3Collected;
            break;
        default:
            return;
    }
    if (anim) anim->SetTrigger(noAnimation ? "isCollected" : "collect");
    *collected = true;
}

}  // namespace ms
