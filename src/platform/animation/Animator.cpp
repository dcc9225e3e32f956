/*
 * Runs a small state machine whose states are animation clips. Callers write parameters by name
 * into a value table, and each update tests transitions against that table, advances the clip
 * player and fires the events it passed. Every state change goes through Enter, which raises an
 * entry counter. Event handlers may call back into the animator, so code that fires events
 * compares this counter with an earlier copy to notice a switch made beneath it. The table is
 * filled only by ResetToDefault, so that must follow any change of controller before parameters
 * are used.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Reflect.h"
#include "platform/time/Time.h"

// The names stand in the order of the enum's values; keep both in step.
MS_ENUM_NAMES(ms::AnimatorUpdateMode, "Normal", "UnscaledTime")

namespace ms {

MS_REGISTER_COMPONENT(Animator)

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("spriteRenderer", &Animator::spriteRenderer)
        .Field("updateMode", &Animator::updateMode);
    // Animation events go to every component of the object, this one included, so a clip's event
    // can set a trigger or play a state while Fire is still running.
    t.Method("SetTrigger", &Animator::SetTriggerByName)
        .Method("ResetTrigger", &Animator::ResetTriggerByName)
        .Method("Play", &Animator::PlayByName);
}

namespace {
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

void Animator::Awake() {
    // A controller handed over in code (UseController) before waking is kept.
    if (!controller_) {
        if (controller.empty())
            Log::Warning(LogPrefix() + " has no controller; it does nothing");
        else
            controller_ = AnimatorController::Load(controller);  // the loader reports a failure
    }
    ResolveRenderer();
    ResetToDefault();
}

void Animator::UseController(std::shared_ptr<const AnimatorController> asset) {
    controller_ = std::move(asset);
    // The path is kept matching the asset because warnings print it; a null asset leaves it empty
    // and the animator without a state.
    controller = controller_ ? controller_->path() : std::string{};
    // Names already reported for the old controller may be missing from the new one too, and
    // should be reported again.
    warned_.clear();
    ResolveRenderer();
    ResetToDefault();
}

void Animator::OnEnable() {
    // The flag is set only when the whole object went inactive. After a mere component switch-off,
    // playback resumes where it stopped.
    if (restartOnEnable_) {
        restartOnEnable_ = false;
        ResetToDefault();
    }
}

void Animator::Start() {
    // Another try for a renderer that was not there yet in Awake; one already set is kept.
    ResolveRenderer();
}

void Animator::OnDisable() {
    // The object went away (not just this component): it starts over when it comes back.
    if (!gameObject().activeInHierarchy()) restartOnEnable_ = true;
}

void Animator::ResolveRenderer() {
    if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
}

void Animator::ResetToDefault() {
    values_.clear();
    state_ = -1;
    player_.Stop();
    if (!controller_) return;
    // One entry per parameter in the controller's order, so an index from FindParameter fits both
    // lists.
    for (const AnimatorParameter& p : controller_->parameters()) {
        Value v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        values_.push_back(v);
    }
    if (controller_->defaultState() >= 0) Enter(controller_->defaultState(), false);
}

// The key alone decides whether a line is logged. Clip and state keys carry a prefix, so a missing
// state 'run' does not silence a missing parameter 'run'.
void Animator::Warn(const std::string& key, const std::string& text) {
    if (!warned_.insert(key).second) return;
    Log::Warning(LogPrefix() + " (" + controller + "): " + text);
}

int Animator::ParameterFor(std::string_view paramName, AnimatorParameterType type) {
    if (!controller_) return -1;
    const int p = controller_->FindParameter(paramName);
    if (p < 0) {
        Warn(std::string(paramName), "no parameter '" + std::string(paramName) + "'");
        return -1;
    }
    const AnimatorParameterType actual = controller_->parameters()[static_cast<size_t>(p)].type;
    // Triggers are read like bools.
    const bool readsAsBool = type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger;
    // The exception goes one way: SetBool and GetBool accept a trigger, but SetTrigger on a bool
    // warns and changes nothing.
    if (actual != type && !readsAsBool) {
        Warn(std::string(paramName), "parameter '" + std::string(paramName) + "' is a " + TypeName(actual) +
                                         ", not a " + TypeName(type));
        return -1;
    }
    return p;
}

void Animator::SetFloat(std::string_view n, float value) {
    if (int p = ParameterFor(n, AnimatorParameterType::Float); p >= 0)
        values_[static_cast<size_t>(p)].f = value;
}
void Animator::SetInteger(std::string_view n, int value) {
    if (int p = ParameterFor(n, AnimatorParameterType::Int); p >= 0)
        values_[static_cast<size_t>(p)].i = value;
}
void Animator::SetBool(std::string_view n, bool value) {
    if (int p = ParameterFor(n, AnimatorParameterType::Bool); p >= 0)
        values_[static_cast<size_t>(p)].b = value;
}
void Animator::SetTrigger(std::string_view n) {
    if (int p = ParameterFor(n, AnimatorParameterType::Trigger); p >= 0)
        values_[static_cast<size_t>(p)].b = true;
}
void Animator::ResetTrigger(std::string_view n) {
    if (int p = ParameterFor(n, AnimatorParameterType::Trigger); p >= 0)
        values_[static_cast<size_t>(p)].b = false;
}
// Kinds are not converted: reading an int parameter here warns and gives 0.
float Animator::GetFloat(std::string_view n) {
    const int p = ParameterFor(n, AnimatorParameterType::Float);
    return p >= 0 ? values_[static_cast<size_t>(p)].f : 0.f;
}
int Animator::GetInteger(std::string_view n) {
    const int p = ParameterFor(n, AnimatorParameterType::Int);
    return p >= 0 ? values_[static_cast<size_t>(p)].i : 0;
}
bool Animator::GetBool(std::string_view n) {
    const int p = ParameterFor(n, AnimatorParameterType::Bool);
    return p >= 0 && values_[static_cast<size_t>(p)].b;
}

// Lets a caller probe for a parameter without causing a warning, unlike the getters.
std::optional<AnimatorParameterType> Animator::ParameterType(std::string_view n) const {
    if (!controller_) return std::nullopt;
    const int p = controller_->FindParameter(n);
    if (p < 0) return std::nullopt;
    return controller_->parameters()[static_cast<size_t>(p)].type;
}

bool Animator::IsInState(std::string_view stateName) const {
    // While no state is entered the current name is empty, so only an empty name matches.
    return CurrentStateName() == stateName;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    if (!controller_ || state_ < 0) return none;
    return controller_->states()[static_cast<size_t>(state_)].name;
}

float Animator::CurrentNormalizedTime() const {
    const AnimationClip* clip = player_.clip();
    if (!clip || clip->length() <= 0) return 0;
    // Not wrapped for loops: 1.25 s into a looping clip of 0.5 s gives 2.5.
    return static_cast<float>(player_.time() / clip->length());
}

float Animator::GetClipLength(std::string_view clipName) {
    if (!controller_) return 0;
    if (const AnimationClip* c = controller_->FindClip(clipName)) return c->length();
    Warn("clip:" + std::string(clipName), "no clip or state '" + std::string(clipName) + "'");
    return 0;
}

void Animator::Play(std::string_view stateName) {
    if (!controller_) return;
    const int s = controller_->FindState(stateName);
    if (s < 0) {
        Warn("state:" + std::string(stateName), "no state '" + std::string(stateName) + "' to play");
        return;
    }
    // There is no check for the current state, so playing it again restarts it.
    Enter(s, false);
}

void Animator::Enter(int state, bool fireEntryEvents) {
    state_ = state;
    // Raised before any entry event fires, so that callers further up the stack see the switch.
    ++enterCount_;
    // A time left from the previous state would distort the new state's exit time test.
    previousTime_ = 0;
    player_.Start(gameObject(), &controller_->states()[static_cast<size_t>(state)].clip);
    // Shows the start of the clip at once instead of leaving the old sprite until the next update.
    player_.Apply(spriteRenderer.Get());
    entryEventsPending_ = true;
    if (fireEntryEvents) FireEntryEvents();
}

bool Animator::FireEntryEvents() {
    // Cleared before firing, because an event that calls Play sets it again for the state it
    // starts.
    entryEventsPending_ = false;
    const int entered = enterCount_;
    const AnimationClip* clip = player_.clip();
    if (!clip) return true;
    // Playback from 0 excludes its starting point, so events at time 0 would be missed on entry
    // without this loop. On later passes of a looping clip, ForEachEventBetween fires them at each
    // wrap.
    for (const AnimationEvent& e : clip->events) {
        if (e.time > 0) break;  // events are sorted by time
        if (!Fire(e)) return false;
    }
    return entered == enterCount_;
}

// False when the rest of this frame's events must not fire: an event switched the animator
// or its object off, destroyed it, or started another state.
bool Animator::Fire(const AnimationEvent& e) {
    const int entered = enterCount_;
    // The controller is asked only when the message reached nothing, and its answer decides
    // whether the line is logged.
    if (gameObject().SendMessage(e.function, e.arg) == 0 && controller_->FirstMissingReceiver(e.function))
        Log::Warning(controller_->path() + ": event '" + e.function + "' of state '" + CurrentStateName() +
                     "' reached no component of '" + name() + "' (nothing has an operation of that name)");
    return entered == enterCount_ && isActiveAndEnabled() && !IsBeingDestroyed() &&
           !gameObject().IsBeingDestroyed();
}

bool Animator::ExitTimeReached(const AnimatorTransition& t) const {
    if (!t.hasExitTime) return true;
    const AnimationClip* clip = player_.clip();
    // Without a length there are no passes to measure, so the exit time counts as reached and
    // cannot block the transition.
    if (!clip || clip->length() <= 0) return true;
    const double len = clip->length();
    const double now = player_.time() / len;
    if (now < t.exitTime) return false;
    // From 1 upwards the exit time counts passes since entry: 2.5 on a loop is reached after two
    // and a half passes and stays reached.
    if (!clip->loop || t.exitTime >= 1) return true;
    // Below one pass on a looping clip the exit point comes round on every pass: reached
    // while the pass is beyond it, or when the last step went over it.
    const double before = previousTime_ / len;
    // Example: length 2 s, exit time 0.75, last step from 1.4 s to 2.2 s. That is 0.7 to 1.1
    // passes; the fraction 0.1 is below 0.75, but floor(0.35) = 0 exceeds floor(-0.05) = -1, so
    // the exit point was crossed.
    return now - std::floor(now) >= t.exitTime ||
           std::floor(now - t.exitTime) > std::floor(before - t.exitTime);
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // All conditions must hold; an empty list holds, which leaves the exit time as the only test.
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        const AnimatorParameterType type = controller_->parameters()[static_cast<size_t>(c.parameter)].type;
        const float x = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = v.b;
                break;
            case ConditionMode::IfNot:
                holds = !v.b;
                break;
            case ConditionMode::Greater:
                holds = x > c.threshold;
                break;
            case ConditionMode::Less:
                holds = x < c.threshold;
                break;
            case ConditionMode::Equals:
                // Exact comparison without tolerance, so a float parameter that is computed may
                // never match.
                holds = x == c.threshold;
                break;
            case ConditionMode::NotEqual:
                holds = x != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::TryTransitions() {
    for (const AnimatorTransition& t : controller_->anyStateTransitions()) {
        // Otherwise a condition that stays true, such as a bool, would restart the state on every
        // update.
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (ExitTimeReached(t) && ConditionsHold(t)) {
            Take(t);
            return true;
        }
    }
    if (state_ < 0) return false;
    for (const AnimatorTransition& t : controller_->states()[static_cast<size_t>(state_)].transitions) {
        if (ExitTimeReached(t) && ConditionsHold(t)) {
            Take(t);
            return true;
        }
    }
    return false;
}

void Animator::Take(const AnimatorTransition& t) {
    // Triggers are cleared before Enter because its entry events may set the same trigger again,
    // and that must survive. Triggers this transition did not test stay set.
    for (const AnimatorCondition& c : t.conditions)
        if (controller_->parameters()[static_cast<size_t>(c.parameter)].type ==
            AnimatorParameterType::Trigger)
            values_[static_cast<size_t>(c.parameter)].b = false;
    Enter(t.to, true);
}

void Animator::Update() {
    if (!controller_ || state_ < 0) return;
    const float frameTime =
        updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (entryEventsPending_ && !FireEntryEvents()) return;
    // One transition per frame; its entry events fire as it is taken.
    const int entered = enterCount_;
    // A plain transition raises the counter by one, say from 5 to 6, and the update goes on. If an
    // entry event calls Play it reaches 7; the update ends and that state's entry events wait for
    // the next one.
    if (TryTransitions() && entered + 1 != enterCount_) return;  // an entry event started yet another state
    // An entry event can also switch the animator off without changing the state.
    if (!isActiveAndEnabled() || IsBeingDestroyed()) return;

    const AnimatorState& state = controller_->states()[static_cast<size_t>(state_)];
    // The speeds multiply: a 0.02 s frame at speed 2 in a state of speed 0.5 advances 0.02 s.
    const double step = static_cast<double>(frameTime) * speed * state.speed;
    const double before = player_.Advance(step);
    // The next update's transitions run before its advance, so they judge exit times by this step.
    previousTime_ = before;
    const double now = player_.time();
    const int playing = enterCount_;
    if (const AnimationClip* clip = player_.clip())
        clip->ForEachEventBetween(before, now, [this](const AnimationEvent& e) { return Fire(e); });
    // If an event started another state, Enter has already applied that state's clip.
    if (playing == enterCount_) player_.Apply(spriteRenderer.Get());
}

}  // namespace ms
