/*
 * Turns controller JSON into a read-only state machine description that animators share. Load
 * looks in a per-path cache, reads the file and hands it to FromJson, which flattens the chain of
 * bases into one object with Resolve and lets Build fill the controller. Build works in a fixed
 * order, parameters, then states, then transitions, because names become indexes as they are read
 * and a transition may refer to any state or parameter. Most bad data is logged and dropped piece
 * by piece, so a controller can come out incomplete.
 */
#include "platform/animation/AnimatorController.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/data/JsonFile.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Reflect.h"

namespace ms {

using nlohmann::json;

namespace {

// A function-local static, so the map exists by the first call whatever the order of static
// initialisation. The std::less<> comparator lets Load search with a string_view without building
// a string.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    return cache;
}

// A string member of an object, or "" when it is missing or not a string (json::value
// would throw on a mistyped one).
std::string StringAt(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// Variants name their base by path; a chain longer than this is a loop in the data.
constexpr int kMaxBaseDepth = 8;

// The controller file at `path` under the data folder, or nullopt with `error` set; the
// caller logs it in one line with what it needed the file for.
std::optional<json> ReadFile(std::string_view path, std::string& error) {
    const std::string name(path);
    // The path is tested before it is looked up. Paths given to Load and 'base' entries found in
    // the data both come through here, so they get the same test.
    if (!Paths::IsSafeRelative(path)) {
        error = "refused controller path '" + name +
                "': paths must stay inside the data folder (no absolute paths, no '..')";
        return std::nullopt;
    }
    auto file = Paths::Resolve(path);
    if (!file) {
        error = "animation controller '" + name + "' not found under the data folder";
        return std::nullopt;
    }
    auto j = JsonFile::Read(*file, error);
    // Valid JSON can still be a list or a number; the callers go on to look up keys, so that
    // becomes an error here.
    if (j && !j->is_object()) {
        error = "animation controller '" + name + "' should be a JSON object";
        return std::nullopt;
    }
    return j;
}

// The controller's JSON with its chain of bases applied: a variant keeps the base's states,
// parameters and transitions, merges its own spriteSet over the base's and replaces the
// clips it names ({"clips": {"state name": clip}}).
std::optional<json> Resolve(const json& j, const std::string& path, int depth) {
    // Recurses to the root of the chain first and applies the overrides on the way back, so the
    // variant nearest to the requested one wins. With A based on B and B on C, B's changes go onto
    // C, then A's onto the result.
    auto base = j.find("base");
    if (base == j.end()) return j;
    if (!base->is_string()) {
        Log::Error(path + ": 'base' should be the path of another controller");
        return std::nullopt;
    }
    // The requested controller has depth 0, so it may stand on up to 8 bases; a base at depth 8
    // that names yet another stops here. Without the limit, two files naming each other would
    // recurse until the stack ran out.
    if (depth >= kMaxBaseDepth) {
        Log::Error(path + ": the chain of 'base' controllers does not end (a loop?)");
        return std::nullopt;
    }
    const std::string basePath = base->get<std::string>();
    std::string error;
    auto baseJson = ReadFile(basePath, error);
    if (!baseJson) {
        Log::Error(path + ": cannot use the base controller '" + basePath + "': " + error);
        return std::nullopt;
    }
    auto out = Resolve(*baseJson, basePath, depth + 1);
    if (!out) return std::nullopt;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "base") continue;
        // merge_patch changes just the keys given: {"sprites": "a", "character": "b"} patched with
        // {"character": "c"} keeps "a" and takes "c", and a null value removes its key. When the
        // base has no spriteSet, operator[] adds a null one, which the patch turns into an object.
        if (it.key() == "spriteSet" && it->is_object()) {
            (*out)["spriteSet"].merge_patch(*it);
        } else if (it.key() == "clips" && it->is_object()) {
            // An entry replaces the state's clip whole; nothing of the base's clip is merged in. A
            // name that matches no state is logged and the other entries still apply.
            for (auto c = it->begin(); c != it->end(); ++c) {
                bool found = false;
                if (out->contains("states") && (*out)["states"].is_array())
                    for (json& s : (*out)["states"])
                        if (s.is_object() && StringAt(s, "name") == c.key()) s["clip"] = *c, found = true;
                if (!found)
                    Log::Error(path + ": 'clips' names state '" + c.key() + "', which the base has not");
            }
        } else {
            // A 'spriteSet' or 'clips' that is not an object also ends up here, as do a variant's
            // own 'states' or 'parameters', so the state machine stays the base's.
            Log::Error(path + ": a variant may only set 'spriteSet' and 'clips'; '" + it.key() + "' ignored");
        }
    }
    out->erase("base");
    return out;
}

// Matching is exact and case-sensitive: "Float" gives nullopt, which Build reports.
std::optional<AnimatorParameterType> ParameterTypeOf(const std::string& s) {
    if (s == "float") return AnimatorParameterType::Float;
    if (s == "int") return AnimatorParameterType::Int;
    if (s == "bool") return AnimatorParameterType::Bool;
    if (s == "trigger") return AnimatorParameterType::Trigger;
    return std::nullopt;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    auto& cache = Cache();
    // A hit may be a null pointer: a path that failed before answers nullptr again without another
    // read, until ClearCache.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const AnimatorController> loaded;
    std::string error;
    // Resolve reads bases through ReadFile, not through Load, so loading a variant puts just the
    // variant's own path in the cache.
    if (auto j = ReadFile(path, error))
        loaded = FromJson(*j, std::string(path));
    else
        Log::Error(error);
    cache.emplace(std::string(path), loaded);  // a failure is remembered too: one line per path
    return loaded;
}

// Answers null when the top level is no object or the base chain fails. Faults met later, in
// Build, still give a controller, possibly one with no states and a defaultState() of -1, so
// callers have to allow for that.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& j, std::string path) {
    if (!j.is_object()) {
        Log::Error(path + ": a controller should be a JSON object");
        return nullptr;
    }
    auto resolved = Resolve(j, path, 0);
    if (!resolved) return nullptr;
    // The constructor is private, so std::make_shared could not reach it. The pointer is non-const
    // while Build fills the object and becomes const on return.
    std::shared_ptr<AnimatorController> c(new AnimatorController());
    // Moved from only after Resolve has used `path`, and set before Build, which starts its
    // messages with path_.
    c->path_ = std::move(path);
    c->Build(*resolved);
    return c;
}

// Controllers still held through a shared_ptr stay alive; the next Load of a path builds a new
// object, so old and new may exist side by side. Remembered failures are forgotten too, which lets
// a repaired file load.
void AnimatorController::ClearCache() {
    Cache().clear();
}

void AnimatorController::Build(const json& j) {
    // 'base' is not listed because Resolve has dealt with it by now. 'clips' has a meaning in
    // variants; in a controller without a base it arrives here untouched and is warned about.
    static const char* const kKeys[] = {"spriteSet", "parameters", "defaultState", "states", "anyState"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }) ==
            std::end(kKeys))
            Log::Warning(path_ + ": unknown field '" + it.key() + "' ignored");

    // One source serves all the clips: the file and sprite set stay fixed, while 'where' is
    // rewritten for each state.
    ClipSource source;
    source.file = path_;
    if (auto s = j.find("spriteSet"); s != j.end()) {
        if (s->is_object()) {
            source.spriteIndex = StringAt(*s, "sprites");
            source.character = StringAt(*s, "character");
        } else {
            Log::Error(path_ + ": 'spriteSet' should be {\"sprites\": index, \"character\": name}");
        }
    }

    if (auto params = j.find("parameters"); params != j.end()) {
        if (!params->is_array()) Log::Error(path_ + ": 'parameters' should be a list");
        for (size_t i = 0; params->is_array() && i < params->size(); ++i) {
            const json& p = (*params)[i];
            const std::string at = path_ + ": parameters[" + std::to_string(i) + "]";
            // contains comes before operator[] because operator[] on a const json must not be
            // given a missing key.
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("type") ||
                !p["type"].is_string()) {
                Log::Error(at + " needs a 'name' and a 'type' (float, int, bool or trigger)");
                continue;
            }
            AnimatorParameter param;
            param.name = p["name"].get<std::string>();
            auto type = ParameterTypeOf(p["type"].get<std::string>());
            if (!type) {
                Log::Error(at + ": unknown type '" + p["type"].get<std::string>() +
                           "' (float, int, bool or trigger)");
                continue;
            }
            // Searches the parameters accepted so far. FindParameter answers the first match, so a
            // second one of the same name could never be reached by name.
            if (FindParameter(param.name) >= 0) {
                Log::Error(at + ": parameter '" + param.name + "' is declared twice; the first is kept");
                continue;
            }
            param.type = *type;
            if (auto d = p.find("default"); d != p.end()) {
                // The kinds must match: an int parameter refuses 3.0, which JSON reads as a
                // floating-point number. A mismatch costs just the default; the parameter itself
                // is kept, as otherwise the transitions that name it would be dropped as well.
                const bool ok = (*type == AnimatorParameterType::Float && detail::FitsFloat(*d)) ||
                                (*type == AnimatorParameterType::Int && d->is_number_integer()) ||
                                (*type == AnimatorParameterType::Bool && d->is_boolean());
                if (!ok) Log::Error(at + ": 'default' does not match the type of '" + param.name + "'");
                if (ok && *type == AnimatorParameterType::Float) param.defaultFloat = d->get<float>();
                if (ok && *type == AnimatorParameterType::Int) param.defaultInt = d->get<int>();
                if (ok && *type == AnimatorParameterType::Bool) param.defaultBool = d->get<bool>();
            }
            parameters_.push_back(std::move(param));
        }
    }

    // States first (transitions name them), then their transitions.
    const json* states = j.contains("states") ? &j["states"] : nullptr;
    // Without states no transition has a target, so Build stops with the parameters read and
    // defaultState_ still -1.
    if (!states || !states->is_array() || states->empty()) {
        Log::Error(path_ + ": 'states' should be a non-empty list");
        return;
    }
    // Runs parallel to states_: stateJson[i] is the source of states_[i]. Rejected entries go into
    // neither, so the list index cannot stand in: from [idle, idle, run], run is entry 2 but state
    // 1. The pointers lead into `j`, which outlives this call.
    std::vector<const json*> stateJson;
    for (size_t i = 0; i < states->size(); ++i) {
        const json& s = (*states)[i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            Log::Error(path_ + ": states[" + std::to_string(i) + "] needs a 'name'");
            continue;
        }
        AnimatorState state;
        state.name = s["name"].get<std::string>();
        if (FindState(state.name) >= 0) {
            Log::Error(path_ + ": state '" + state.name + "' is declared twice; the first is kept");
            continue;
        }
        source.where = "state '" + state.name + "'";
        // A missing or bad clip still leaves the state in place, with an empty clip, so that
        // transitions to it resolve.
        if (auto clip = s.find("clip"); clip != s.end()) {
            if (auto c = AnimationClip::FromJson(*clip, source)) state.clip = std::move(*c);
        } else {
            Log::Error(path_ + ": " + source.where + " has no 'clip'");
        }
        if (state.clip.name.empty()) state.clip.name = state.name;
        // Negative speeds pass; a refused value leaves the speed at 1.
        if (auto sp = s.find("speed"); sp != s.end()) {
            if (detail::FitsFloat(*sp) && std::fabs(sp->get<float>()) <= 1000.f)
                state.speed = sp->get<float>();
            else
                Log::Error(path_ + ": " + source.where + ": 'speed' should be a number from -1000 to 1000");
        }
        states_.push_back(std::move(state));
        stateJson.push_back(&s);
    }
    // A second loop, because a transition may name a state further down the list. From here on
    // states_ must not be reordered, as transitions hold indexes into it.
    for (size_t i = 0; i < states_.size(); ++i)
        if (auto t = stateJson[i]->find("transitions"); t != stateJson[i]->end())
            ReadTransitions(*t, "state '" + states_[i].name + "'", states_[i].transitions, false);
    if (auto any = j.find("anyState"); any != j.end()) ReadTransitions(*any, "anyState", anyState_, true);

    // A non-empty list can still yield no state when its entries were rejected; then the index is
    // -1.
    defaultState_ = states_.empty() ? -1 : 0;
    if (auto d = j.find("defaultState"); d != j.end()) {
        const int found = d->is_string() ? FindState(d->get<std::string>()) : -1;
        if (found < 0)
            Log::Error(path_ + ": 'defaultState' names no state; the first state is used");
        else
            defaultState_ = found;
    }
}

// Appends the usable transitions to `out` in list order, which is their priority. Names are turned
// into indexes on the spot, so parameters_ and states_ must be complete before the call.
void AnimatorController::ReadTransitions(const json& list, const std::string& where,
                                         std::vector<AnimatorTransition>& out, bool anyState) {
    if (!list.is_array()) {
        Log::Error(path_ + ": " + where + ": transitions should be a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const json& t = list[i];
        const std::string at = path_ + ": " + where + ": transitions[" + std::to_string(i) + "]";
        AnimatorTransition tr;
        // tr.to is assigned inside the test, after the checks that make t["to"] readable; an
        // unknown name gives -1 and drops the transition.
        if (!t.is_object() || !t.contains("to") || !t["to"].is_string() ||
            (tr.to = FindState(t["to"].get<std::string>())) < 0) {
            Log::Error(at + " needs 'to', the name of a state; the transition is dropped");
            continue;
        }
        // Counted in passes, so 1.5 means halfway through the second one. A bad value leaves
        // hasExitTime false; the transition then rests on its conditions, or is dropped below if
        // it has none.
        if (auto e = t.find("exitTime"); e != t.end()) {
            if (detail::FitsFloat(*e) && e->get<float>() >= 0 && e->get<float>() <= 1.0e6f)
                tr.hasExitTime = true, tr.exitTime = e->get<float>();
            else
                Log::Error(at + ": 'exitTime' should be a number of passes of the clip (0 or more)");
        }
        if (auto s = t.find("canTransitionToSelf"); s != t.end() && s->is_boolean()) {
            if (!anyState) Log::Warning(at + ": 'canTransitionToSelf' only matters from anyState");
            tr.canTransitionToSelf = s->get<bool>();
        }
        bool ok = true;
        const json* conds = t.contains("conditions") ? &t["conditions"] : nullptr;
        if (conds && !conds->is_array()) {
            Log::Error(at + ": 'conditions' should be a list; the transition is dropped");
            continue;
        }
        // One bad condition drops the whole transition, not just itself: all of them must hold, so
        // leaving one out would let the transition fire where the data forbids it.
        for (size_t k = 0; conds && k < conds->size() && ok; ++k) {
            const json& c = (*conds)[k];
            const std::string cat = at + ": conditions[" + std::to_string(k) + "]";
            const int p = c.is_object() && c.contains("param") && c["param"].is_string()
                              ? FindParameter(c["param"].get<std::string>())
                              : -1;
            if (p < 0) {
                Log::Error(cat + " names no declared parameter; the transition is dropped");
                ok = false;
                break;
            }
            AnimatorCondition cond;
            cond.parameter = p;
            const AnimatorParameter& param = parameters_[static_cast<size_t>(p)];
            const json* value = c.contains("value") ? &c["value"] : nullptr;
            const std::string op = StringAt(c, "op");
            // A break inside a case leaves just the switch, so `ok` carries a failure on to the
            // push_back below and to the loop's own test.
            switch (param.type) {
                case AnimatorParameterType::Trigger:
                    cond.mode = ConditionMode::If;
                    if (value || !op.empty())
                        Log::Warning(cat + ": a trigger condition takes no 'op' or 'value'");
                    break;
                case AnimatorParameterType::Bool:
                    if (value && !value->is_boolean()) {
                        Log::Error(cat + ": '" + param.name + "' is a bool; 'value' should be true or false");
                        ok = false;
                        break;
                    }
                    // A missing 'value' means true, so a condition with just a 'param' asks for
                    // true, while "value": false gives IfNot.
                    cond.mode = (!value || value->get<bool>()) ? ConditionMode::If : ConditionMode::IfNot;
                    break;
                case AnimatorParameterType::Int:
                case AnimatorParameterType::Float: {
                    static const std::pair<const char*, ConditionMode> kOps[] = {
                        {">", ConditionMode::Greater},
                        {"<", ConditionMode::Less},
                        {"==", ConditionMode::Equals},
                        {"!=", ConditionMode::NotEqual}};
                    bool known = false;
                    // There is no >= or <=; an int test for 3 or more is written as > 2. A missing
                    // or mistyped 'op' arrives as an empty string and matches nothing.
                    for (auto& [name, mode] : kOps)
                        if (op == name) cond.mode = mode, known = true;
                    if (!known || !value || !detail::FitsFloat(*value)) {
                        Log::Error(cat + ": '" + param.name +
                                   "' needs 'op' (>, <, == or !=) and a number 'value'");
                        ok = false;
                        break;
                    }
                    if (param.type == AnimatorParameterType::Float &&
                        (cond.mode == ConditionMode::Equals || cond.mode == ConditionMode::NotEqual))
                        Log::Warning(cat + ": comparing the float '" + param.name + "' for equality");
                    cond.threshold = value->get<float>();
                    break;
                }
            }
            if (ok) tr.conditions.push_back(cond);
        }
        if (!ok) continue;
        // An empty condition list holds at any time, so without an exit time nothing would hold
        // such a transition back.
        if (tr.conditions.empty() && !tr.hasExitTime) {
            Log::Error(at + " has neither conditions nor an exit time; the transition is dropped");
            continue;
        }
        out.push_back(std::move(tr));
    }
}

// An exact match in declaration order. The index is what conditions store, and Build takes -1 to
// mean that a name is still free.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Clip names are searched to the end before state names, so a clip called "dash" in a later state
// beats an earlier state called "dash". The pointer leads into states_ and must not outlive the
// controller.
const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    for (const AnimatorState& s : states_)
        if (s.clip.name == name) return &s.clip;
    for (const AnimatorState& s : states_)
        if (s.name == name) return &s.clip;
    return nullptr;
}

// `second` is true when insert found the name new. The set is mutable because animators share the
// controller as const; a name reported through one of them is then silent for the others.
bool AnimatorController::FirstMissingReceiver(const std::string& function) const {
    return reportedReceivers_.insert(function).second;
}

}  // namespace ms
