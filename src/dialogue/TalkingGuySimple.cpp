/*
 * Runs a talk as a small state machine stepped by presses. TriggerButtonAction filters a press and
 * marks the game as in dialogue, StartDialogue holds the hero and makes the box on the first
 * press, and PlayNextDialogue swaps the line or ends the talk. `_playing` spans the talk,
 * `changing_` covers the fade-out wait between lines, and `_currentIndex` is the next line to
 * show. After a repeatable talk, Reactivate keeps the character silent for InactiveTime; Update
 * handles the leaving.
 */
#include "dialogue/TalkingGuySimple.h"

#include "core/GameManager.h"
#include "core/IGameMenus.h"
#include "dialogue/DialogueBox.h"
#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(TalkingGuySimple)

void TalkingGuySimple::Reflect(TypeBuilder<TalkingGuySimple>& t) {
    t.Field("Dialogue", &TalkingGuySimple::Dialogue)
        .Field("TextBackgroundColor", &TalkingGuySimple::TextBackgroundColor)
        .Field("TextColor", &TalkingGuySimple::TextColor)
        .Field("FadeDuration", &TalkingGuySimple::FadeDuration)
        .Field("TransitionTime", &TalkingGuySimple::TransitionTime)
        .Field("dialogueLocalPosition", &TalkingGuySimple::dialogueLocalPosition)
        .Field("ButtonHandled", &TalkingGuySimple::ButtonHandled)
        .Field("ActivableMoreThanOnce", &TalkingGuySimple::ActivableMoreThanOnce)
        .Field("InactiveTime", &TalkingGuySimple::InactiveTime)
        .Field("_activable", &TalkingGuySimple::_activable)
        .Field("readyToTalk", &TalkingGuySimple::readyToTalk)
        .Field("manualDisableObj", &TalkingGuySimple::manualDisableObj)
        .Field("finishTalk", &TalkingGuySimple::finishTalk)
        .Field("moveWhenTalkDone", &TalkingGuySimple::moveWhenTalkDone);
    t.Method("StartDialogue", &TalkingGuySimple::StartDialogue);
}

void TalkingGuySimple::OnEnable() {
    ButtonActivated::OnEnable();
    _currentIndex = 0;
}

void TalkingGuySimple::Start() {
    // Finishing a talk never hides the character or its parent by itself.
    manualDisableObj = true;
}

bool TalkingGuySimple::CanShowPrompt() {
    return !chatIcon && _activable && !_playing;
}

void TalkingGuySimple::TriggerButtonAction() {
    if (!readyToTalk) return;
    // With ButtonHandled off, a press can begin a talk but not advance it; that then takes a
    // direct call of StartDialogue.
    if (_playing && !ButtonHandled) return;
    // Set before StartDialogue, which clears it again when there is nothing to say.
    if (GameManager* gm = GameManager::Instance.Get()) gm->isInDialogue = true;
    StartDialogue();
}

void TalkingGuySimple::AllowHeroMoving(bool allow) {
    if (const GameManager* gm = GameManager::Instance.Get())
        if (auto* p = dynamic_cast<Player*>(gm->Player.Get())) {
            p->SetAllowMoving(allow);
            // Stops the walk already under way; velocity.y is left alone, so a hero in the air
            // keeps its vertical speed.
            if (!allow) p->velocity.x = 0;
        }
}

void TalkingGuySimple::StartDialogue() {
    if (GameObject* icon = chatIcon.Get()) icon->SetActive(false);
    if ((_activated && !ActivableMoreThanOnce) || !_activable) {
        // Nothing more to say: a press must not leave the router in dialogue mode.
        if (!_playing)
            if (GameManager* gm = GameManager::Instance.Get()) gm->isInDialogue = false;
        return;
    }
    if (changing_) return;
    AllowHeroMoving(false);
    if (!_playing) {
        std::shared_ptr<const Prefab> prefab = Resources::Load(kBoxResource);
        IGameMenus* menus = GameMenus::Find(scene());
        Transform* parent = menus ? menus->FloatingTextParent() : nullptr;
        GameObject* box = prefab ? Instantiate(scene(), *prefab, {0, 0}) : nullptr;
        if (box && parent) box->transform().SetParent(parent, false);
        DialogueBox* d = box ? box->GetComponent<DialogueBox>() : nullptr;
        // A missing box does not stop the talk: presses still count through the lines unseen, and
        // the last one frees the hero.
        if (!d) {
            Log::Error(LogPrefix() + ": the resource '" + kBoxResource +
                       "' gives no DialogueBox; no lines show");
            if (box) scene().Destroy(box);
        } else {
            d->worldPoint = transform().position() + dialogueLocalPosition;
            d->ChangeColor(TextBackgroundColor, TextColor);
        }
        _dialogueBox = d;
        _playing = true;
    }
    StartRoutine(PlayNextDialogue());
    isFinishedTalking_ = false;
}

Routine TalkingGuySimple::PlayNextDialogue() {
    changing_ = true;
    if (!_dialogueBox) co_await NextFrame{};
    if (_currentIndex > 0) {
        if (DialogueBox* box = _dialogueBox.Get()) box->FadeOut(FadeDuration);
        co_await WaitForSeconds{TransitionTime};
    }
    // Cleared before the fade-in begins, so a press during it already counts for the next line.
    changing_ = false;
    if (_currentIndex < static_cast<int>(Dialogue.size())) {
        if (DialogueBox* box = _dialogueBox.Get()) {
            box->FadeIn(FadeDuration);
            box->ChangeText(Dialogue[_currentIndex]);
        }
        ++_currentIndex;
        co_return;
    }
    isFinishedTalking_ = true;
    _currentIndex = 0;
    if (DialogueBox* box = _dialogueBox.Get()) scene().Destroy(&box->gameObject());
    _dialogueBox.Reset();
    _activated = true;
    AllowHeroMoving(true);
    if (GameManager* gm = GameManager::Instance.Get()) gm->isInDialogue = false;
    if (ActivableMoreThanOnce) {
        _playing = false;
        // Keeps StartDialogue shut until Reactivate opens it again, now that `_playing` no longer
        // marks the talk.
        _activable = false;
        StartRoutine(Reactivate());
    }
}

Routine TalkingGuySimple::Reactivate() {
    readyToTalk = false;
    co_await WaitForSeconds{InactiveTime};
    _currentIndex = 0;
    _playing = false;
    _activable = true;
    ShowPrompt();
    readyToTalk = true;
}

void TalkingGuySimple::Update() {
    ButtonActivated::Update();
    if (!isFinishedTalking_ || finishTalk != FinishTalk::Disappear) return;
    const GameManager* gm = GameManager::Instance.Get();
    const Component* hero = gm ? gm->Player.Get() : nullptr;
    if (!hero) return;
    const float dx = hero->transform().position().x - transform().position().x;
    // dx is positive with the hero to the right: facing right at x 10, the character goes once the
    // hero is at 10.5, and stays while dx is 0.
    if ((FacesRight() && dx > 0) || (!FacesRight() && dx < 0)) gameObject().SetActive(false);
}

}  // namespace ms
