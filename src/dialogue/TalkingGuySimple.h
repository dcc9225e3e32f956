#pragma once
// A character the hero talks to. Walking up to it (the first time) or pressing down in
// its zone (the router's fall-down request), or tapping the panel's next-line button,
// starts the talk and then shows one line per press in a speech box over its head: the
// shown line fades out, `TransitionTime` later the next fades in; the press after the last
// line closes the box. The hero cannot walk while it talks. With ActivableMoreThanOnce it
// can be talked to again `InactiveTime` after a talk, from its first line; with
// finishTalk Disappear it leaves once the hero passes to the side it faces (a mirrored
// object, negative x scale, faces left).
//
// A press that comes while a line is still changing is dropped: the player is reading
// the box, not queueing lines.
#include <string>
#include <vector>

#include "level/ButtonActivated.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"

namespace ms {

class DialogueBox;

class TalkingGuySimple : public ButtonActivated {
    MS_COMPONENT(TalkingGuySimple, ButtonActivated)
  public:
    enum class FinishTalk : int32_t { Disappear = 0, Stand = 1 };
    static constexpr const char* kBoxResource = "GUI/DialogueBox";

    std::vector<std::string> Dialogue;
    Color TextBackgroundColor{0, 0, 0, 1};
    Color TextColor{1, 1, 1, 1};
    float FadeDuration = 0.2f;
    float TransitionTime = 0.2f;
    Vec2 dialogueLocalPosition{0, 2};
    bool ButtonHandled = true;
    bool ActivableMoreThanOnce = true;
    float InactiveTime = 3;
    bool _activable = true;
    bool readyToTalk = true;
    bool manualDisableObj = false;
    FinishTalk finishTalk = FinishTalk::Disappear;
    float moveWhenTalkDone = 10;

    bool CanShowPrompt() override;
    void TriggerButtonAction() override;
    virtual void StartDialogue();
    virtual Routine PlayNextDialogue();
    virtual Routine Reactivate();

    bool isFinishedTalking() const { return isFinishedTalking_; }
    bool playing() const { return _playing; }
    int currentIndex() const { return _currentIndex; }
    DialogueBox* dialogueBox() const { return _dialogueBox.Get(); }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<TalkingGuySimple>& t);

  protected:
    Handle<DialogueBox> _dialogueBox;
    bool _activated = false;
    bool _playing = false;
    int _currentIndex = 0;

  private:
    void AllowHeroMoving(bool allow);
    bool FacesRight() const { return transform().localScale().x >= 0; }

    bool isFinishedTalking_ = false;
    bool changing_ = false;  // a line is fading out or in
};

}  // namespace ms

MS_ENUM_NAMES(ms::TalkingGuySimple::FinishTalk, "Disappear", "Stand")
