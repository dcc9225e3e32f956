#pragma once
// An animation controller asset (data/animations/*.controller.json): the parameters an
// Animator keeps, the states (each playing one clip), the transitions between them with
// their conditions and exit times, and the transitions from any state. Loaded once per
// path and shared by every Animator that names it; the format is in
// docs/data-formats.md, "Animation controllers".
//
// A controller may be a variant of another ("base"): the same states, parameters and
// transitions with another sprite set or some clips replaced, so every playable
// character shares one state machine.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace ms {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;  // also a trigger's initial state
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // index into parameters()
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int to = -1;                                // index into states()
    std::vector<AnimatorCondition> conditions;  // all must hold
    // Normalised time of the source state (1 = one pass of its clip) before which the
    // transition waits; below 1 on a looping clip it is reached again on every pass.
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    std::vector<AnimatorTransition> transitions;  // in order of priority
};

class AnimatorController {
  public:
    // Loads (once per path; later calls share it) a controller under data/. A missing or
    // broken file gives one error line and answers nullptr.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);
    // Builds a controller from JSON (`path` names it in messages and variants); faults are
    // logged one line each, and the rest is kept where it can be.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& j, std::string path);
    static void ClearCache();

    const std::string& path() const { return path_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultState_; }  // -1 when there are no states

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    // A clip by its name, or else by the name of the state playing it.
    const AnimationClip* FindClip(std::string_view name) const;

    // True the first time an event's function is reported as reaching no component, so
    // that data warning is said once per controller and function.
    bool FirstMissingReceiver(const std::string& function) const;

  private:
    AnimatorController() = default;
    void Build(const nlohmann::json& j);
    void ReadTransitions(const nlohmann::json& list, const std::string& where,
                         std::vector<AnimatorTransition>& out, bool anyState);

    std::string path_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> anyState_;
    int defaultState_ = -1;
    mutable std::set<std::string, std::less<>> reportedReceivers_;
};

}  // namespace ms
