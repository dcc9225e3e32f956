/*
 * Plays a conversation line by line in a panel and tells the rest of the game when it is over.
 * StartDialog stores the lines, moves a playing game into the Menu state and calls Next. Each
 * Next, from the keys polled in Update or from the panel's button, replaces the line box; the call
 * after the last line goes to Skip. Skip also serves to end early: it notifies the trigger,
 * returns the game to Playing and may finish the level. isWorking_ guards these steps.
 */
#include "dialogue/DialogManager.h"

#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "camera/BlackScreenUI.h"
#include "core/GameManager.h"
#include "core/TextTyper.h"
#include "dialogue/DialogPlayerImages.h"
#include "dialogue/DialogUITrigger.h"
#include "dialogue/PressedKeys.h"
#include "platform/app/Trace.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(DialogManager)

namespace {
// The keyboard and gamepad "next line" of the panel (a tap uses the panel's button).
const PressedKeys& NextKeys() {
    static const PressedKeys keys{"<Keyboard>/enter", "<Keyboard>/space", "<Gamepad>/buttonSouth"};
    return keys;
}
}  // namespace

void DialogManager::Reflect(TypeBuilder<DialogManager>& t) {
    t.Field("Panel", &DialogManager::Panel)
        .Field("Container", &DialogManager::Container)
        .Field("leftIconImage", &DialogManager::leftIconImage)
        .Field("rightIconImage", &DialogManager::rightIconImage)
        .Field("colorNoTalk", &DialogManager::colorNoTalk)
        .Field("RightDialog", &DialogManager::RightDialog)
        .Field("LeftDialog", &DialogManager::LeftDialog);
    t.Method("Next", &DialogManager::Next)
        .Method("Skip", &DialogManager::Skip)
        .Method("ShowLeft", &DialogManager::ShowLeft)
        .Method("ShowLRight", &DialogManager::ShowLRight);
}

void DialogManager::Awake() {
    Handle<DialogManager> self = this;
    traceId_ = Trace::AddContributor([self](nlohmann::json& frame) {
        const DialogManager* d = self.Get();
        if (!d) return;
        frame["dialog"] = {{"running", d->isWorking()}, {"line", d->currentLine()}};
        const GameManager* gm = GameManager::Instance.Get();
        frame["talk"] = gm && gm->isInDialogue;
    });
}

void DialogManager::OnDestroy() {
    Trace::RemoveContributor(traceId_);
    if (Instance.Get() == this) Instance.Reset();
}

void DialogManager::Start() {
    Instance = this;
    if (GameObject* p = Panel.Get()) p->SetActive(false);
}

void DialogManager::Update() {
    // The frame on which the conversation started is skipped, so a key press that opened it does
    // not also advance it past its first line.
    if (!isWorking_ || Time::frameCount() == startFrame_) return;
    if (NextKeys().AnyThisFrame()) Next();
}

void DialogManager::StartDialog(const std::vector<Dialogs>& _dialog, GameObject* obj, bool _disableWhenDone,
                                bool _isFinishLevel, bool _hideIconImage, DialogUITrigger* _currentTrigger) {
    Log::Info("StartDialog");
    if (isWorking_) return;
    if (GameObject* p = Panel.Get()) p->SetActive(true);
    havePlayerImages_ = false;
    if (const DialogPlayerImages* images = DialogPlayerImages::Instance.Get()) {
        const GameManager* gm = GameManager::Instance.Get();
        // The images are chosen by the hero's ID; with no GameManager, or a hero that is not a
        // Player, ID 1 is used.
        const auto* hero = gm ? dynamic_cast<const Player*>(gm->Player.Get()) : nullptr;
        if (const PlayerImage* found = images->GetListImage(hero ? hero->ID : 1)) {
            currentPlayerImages_ = *found;
            havePlayerImages_ = true;
        }
    }
    dialogs_ = _dialog;
    totalDialogs_ = static_cast<int>(dialogs_.size());
    currentDialog_ = 0;
    talkingGuy_ = obj;
    disableWhenDone_ = _disableWhenDone;
    isFinishLevel_ = _isFinishLevel;
    hideSmallFaceIcon_ = _hideIconImage;
    currentTrigger_ = _currentTrigger;
    for (const Handle<Image>& icon : {leftIconImage, rightIconImage})
        if (Image* i = icon.Get()) i->gameObject().SetActive(!hideSmallFaceIcon_);
    // Only a game in the Playing state is moved to Menu; a conversation opened in another state
    // leaves that state alone.
    if (GameManager* gm = GameManager::Instance.Get(); gm && gm->State == GameManager::GameState::Playing)
        gm->State = GameManager::GameState::Menu;
    // Marked before the first line: a conversation without lines ends inside Next, and
    // must not be left marked as running afterwards.
    isWorking_ = true;
    startFrame_ = Time::frameCount();
    Next();
}

void DialogManager::Next() {
    if (!isWorking_) return;
    // currentDialog_ is the index of the line to show next: with two lines, the calls at 0 and 1
    // each show one and the call at 2 ends the conversation.
    if (currentDialog_ >= totalDialogs_) {
        Skip();
        return;
    }
    const Dialogs& line = dialogs_[currentDialog_];
    if (GameObject* old = currentDialogue_.Get()) scene().Destroy(old);
    const PrefabRef& box = line.isLeftFirst ? LeftDialog : RightDialog;
    GameObject* shown = box ? Instantiate(scene(), box) : nullptr;
    // Parented as it stands in its template, so its rectangle fills the container.
    if (GameObject* container = Container.Get(); shown && container)
        shown->transform().SetParent(&container->transform(), false);
    // A missing box does not stop the conversation: after the error the sound, the icons and the
    // index still move on.
    if (!shown) {
        Log::Error(LogPrefix() + ": " + (line.isLeftFirst ? "LeftDialog" : "RightDialog") +
                   " gives no line box; line " + std::to_string(currentDialog_) + " is not shown");
    } else if (TextTyper* typer = shown->GetComponentInChildren<TextTyper>()) {
        // Init must come before the typer's Start, which picks its text just once; an empty
        // message makes it type the label's own text instead.
        typer->Init(line.messages);
    } else {
        Log::Error(LogPrefix() + ": the line box '" + shown->name() +
                   "' has no TextTyper; its line stays empty");
    }
    currentDialogue_ = shown;
    SoundManager::PlaySfx(line.soundMessages);
    if (Image* left = leftIconImage.Get()) left->sprite = line.leftIcon;
    if (Image* right = rightIconImage.Get()) right->sprite = line.rightIcon;
    Speaking(line.isLeftFirst);
    ++currentDialog_;
}

// Shows the speaker's icon in white and tints the other with colorNoTalk. The line box and the
// index stay as they are, so ShowLeft and ShowLRight change nothing but the icons.
void DialogManager::Speaking(bool left) {
    if (Image* l = leftIconImage.Get()) l->color = left ? Color::White() : colorNoTalk;
    if (Image* r = rightIconImage.Get()) r->color = left ? colorNoTalk : Color::White();
}

void DialogManager::ShowLeft() {
    Speaking(true);
}

void DialogManager::ShowLRight() {
    Speaking(false);
}

void DialogManager::Skip() {
    if (!isWorking_) return;
    Log::Info("Finish Dialog");
    currentDialog_ = 0;
    // Cleared before the trigger and the game are told, so that a call back into Next or Skip from
    // there returns at once.
    isWorking_ = false;
    if (GameObject* old = currentDialogue_.Get()) scene().Destroy(old);
    currentDialogue_.Reset();
    if (DialogUITrigger* trigger = currentTrigger_.Get()) trigger->FinishDialog();
    GameManager* gm = GameManager::Instance.Get();
    // Done before GameFinish below, so that this switch back to Playing cannot overwrite a state
    // set there.
    if (gm && gm->State == GameManager::GameState::Menu) gm->State = GameManager::GameState::Playing;
    if (GameObject* guy = talkingGuy_.Get()) guy->SetActive(!disableWhenDone_);
    if (isFinishLevel_) {
        if (BlackScreenUI* black = BlackScreenUI::instance.Get()) black->Show(1);
        if (gm) gm->GameFinish(0);
    }
    if (GameObject* p = Panel.Get()) p->SetActive(false);
}

}  // namespace ms
