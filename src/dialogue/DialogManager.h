#pragma once
// The portrait conversation of a level: the dialogue panel with a portrait on each side
// and one typed line box at a time. StartDialog opens it with a list of lines; Next shows
// the next line (the panel's next button, Enter, Space or the gamepad's south button);
// after the last line, or on Skip (the panel's skip button), the conversation ends: the
// trigger that started it gets its finishing routine, play resumes, and a finishing
// trigger ends the level.
//
// While a conversation runs the level's state is Menu, so the router drops movement,
// jumps and attacks and the enemies wait; the end puts it back to Playing (only from Menu:
// a level that ended meanwhile stays ended).
//
// Trace: "dialog" is {"running", "line"} (the index of the line showing, -1 when none)
// and "talk" (a talking character's talk is on).
#include <vector>

#include "dialogue/Dialogs.h"
#include "platform/data/Prefab.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace ms {

class DialogUITrigger;
class Image;

class DialogManager : public Component {
    MS_COMPONENT(DialogManager, Component)
  public:
    static inline Handle<DialogManager> Instance;  // set on its first frame

    Handle<GameObject> Panel;
    Handle<GameObject> Container;  // where line boxes are placed
    Handle<Image> leftIconImage;
    Handle<Image> rightIconImage;
    Color colorNoTalk = Color::White();  // the listening portrait's tint
    PrefabRef RightDialog;               // line-box templates, each with a TextTyper
    PrefabRef LeftDialog;

    void StartDialog(const std::vector<Dialogs>& _dialog, GameObject* obj, bool _disableWhenDone,
                     bool _isFinishLevel, bool _hideIconImage, DialogUITrigger* _currentTrigger);
    void Next();
    void Skip();
    void ShowLeft();
    void ShowLRight();

    bool isWorking() const { return isWorking_; }
    // The index of the line on screen, -1 when none.
    int currentLine() const { return isWorking_ ? currentDialog_ - 1 : -1; }
    int totalDialogs() const { return totalDialogs_; }
    GameObject* currentDialogue() const { return currentDialogue_.Get(); }
    const PlayerImage* currentPlayerImages() const {
        return havePlayerImages_ ? &currentPlayerImages_ : nullptr;
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<DialogManager>& t);

  private:
    void Speaking(bool left);

    bool hideSmallFaceIcon_ = false;
    std::vector<Dialogs> dialogs_;
    int currentDialog_ = 0;  // the next line to show
    int totalDialogs_ = 0;
    bool isWorking_ = false;
    PlayerImage currentPlayerImages_;
    bool havePlayerImages_ = false;
    Handle<GameObject> talkingGuy_;
    bool disableWhenDone_ = true;
    bool isFinishLevel_ = false;
    Handle<DialogUITrigger> currentTrigger_;
    Handle<GameObject> currentDialogue_;
    int startFrame_ = -1;  // a key press of the frame that opened it is not a "next"
    int traceId_ = 0;
};

}  // namespace ms
