#pragma once
// Runs an animation controller on its object: keeps the parameter values, picks the state
// by the controller's transitions, plays that state's clip on a sprite renderer (and the
// clip's curves on the object or its children) and fires the clip's events.
//
// Each Update: the state's entry events if it was started from outside an update (Play,
// the first frame); then the transitions (from any state first, then the current
// state's; the first whose conditions hold and whose exit time is reached wins, and it
// consumes the triggers it tested); then playback advances by the frame time and every
// event passed on the way fires once, through SendMessage to every component of the
// object. Events at clip time 0 fire when their state is entered.
//
// Switched off (Component::SetEnabled(false)) the animation is frozen: no time passes and
// no events fire; parameters can still be set. When the object itself is deactivated and
// activated again, the animator starts over (default state, default parameter values), as
// a pooled object coming back expects.
//
// An unknown parameter name or one of the wrong kind gives one warning per animator and
// name, and is otherwise ignored.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace ms {

class SpriteRenderer;

enum class AnimatorUpdateMode {
    Normal,        // scaled frame time: stops while the game is paused
    UnscaledTime,  // real frame time: UI animations that run while paused
};

class Animator : public Component {
    MS_COMPONENT(Animator, Component)
  public:
    std::string controller;  // "animations/hero1.controller.json"
    float speed = 1;
    // The renderer whose sprite the clips set; empty: the SpriteRenderer on this object.
    Handle<SpriteRenderer> spriteRenderer;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name);
    int GetInteger(std::string_view name);
    bool GetBool(std::string_view name);  // also a trigger that is set and not yet used

    bool IsInState(std::string_view stateName) const;
    // Empty while no controller is loaded.
    const std::string& CurrentStateName() const;
    // Playback time of the current state in passes of its clip (1 = one pass).
    float CurrentNormalizedTime() const;
    // Seconds of one pass of a clip of the controller, by clip or state name; 0 (and one
    // warning) when there is none.
    float GetClipLength(std::string_view clipName);
    // Starts a state from its beginning now, whatever the transitions say; its entry
    // events fire on the next update.
    void Play(std::string_view stateName);

    // Switches to a controller made in code (tests, generated UI animations) and starts it
    // over from its default state.
    void UseController(std::shared_ptr<const AnimatorController> asset);
    const AnimatorController* controllerAsset() const { return controller_.get(); }
    std::optional<AnimatorParameterType> ParameterType(std::string_view name) const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Animator>& t);

  private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    // Index of a parameter of the given kind, or -1 after warning (once per name).
    int ParameterFor(std::string_view name, AnimatorParameterType type);
    void Warn(const std::string& key, const std::string& text);
    void ResetToDefault();
    void ResolveRenderer();
    // Sets the state and its clip; the entry events fire now when `fireEntryEvents`,
    // else at the next update.
    void Enter(int state, bool fireEntryEvents);
    bool FireEntryEvents();
    bool Fire(const AnimationEvent& event);
    bool ExitTimeReached(const AnimatorTransition& t) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool TryTransitions();
    void Take(const AnimatorTransition& t);

    // Operations callable by name take one string argument.
    void SetTriggerByName(const std::string& name) { SetTrigger(name); }
    void ResetTriggerByName(const std::string& name) { ResetTrigger(name); }
    // "Play" by name without a state is a message to the object's other components (a
    // boss's start), not to the animator.
    void PlayByName(const std::string& name) {
        if (!name.empty()) Play(name);
    }

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    int state_ = -1;
    int enterCount_ = 0;  // changes on every state entry, so events stop at a switch
    bool entryEventsPending_ = false;
    double previousTime_ = 0;  // playback time before the last advance, for exit times
    bool restartOnEnable_ = false;
    ClipPlayer player_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace ms
