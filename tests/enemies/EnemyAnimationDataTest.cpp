/*
 * Checks the enemies' animator controllers in three ways: the parameters they declare, the times
 * of their clip events against the frame markers of the sprite index, and how they behave when
 * played in a test engine. The table of kinds feeds the first and last check, giving the
 * controller path, the attack triggers and the events expected; the clip check has a table of its
 * own. In playback a probe component sits beside the animator, receives the clip events by method
 * name and records them. Its list is compared only after the whole script of steps has run, so the
 * order of attacks in the table has to match the order of events.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/animation/AnimationTestSupport.h"
#include "platform/animation/SpriteIndex.h"
#include "platform/log/Log.h"
#include "platform/scene/TypeInfo.h"
#include "support/TestEngine.h"

namespace ms {

// Answers the enemies' animation events as the grounded enemy does and writes them down.
// Deliberately not registered in the type registry: the check that every event names an
// operation of the game's components must not see it.
class EnemyEventProbe : public Component {
  public:
    using Super = Component;
    static const TypeInfo& StaticType() {
        // Built on the first call and kept, so every call returns a reference to the same object.
        static const TypeInfo info = MakeTypeInfo<EnemyEventProbe>("EnemyEventProbe");
        return info;
    }
    const TypeInfo& GetType() const override { return StaticType(); }

    // Grows in firing order and is not cleared between steps, so a repeated or stray event makes
    // it longer and breaks the final comparison.
    std::vector<std::string> calls;
    void AnimMeleeAttackStart() { calls.push_back("AnimMeleeAttackStart"); }
    void AnimMeleeAttackEnd() { calls.push_back("AnimMeleeAttackEnd"); }
    void AnimShoot() { calls.push_back("AnimShoot"); }
    void AnimThrow() { calls.push_back("AnimThrow"); }
    void AnimCallMinion() { calls.push_back("AnimCallMinion"); }
    static void Reflect(TypeBuilder<EnemyEventProbe>& t) {
        // These strings have to equal the function names in the clip events, and each method
        // pushes the same text so that the record can be compared with Kind::calls.
        t.Method("AnimMeleeAttackStart", &EnemyEventProbe::AnimMeleeAttackStart)
            .Method("AnimMeleeAttackEnd", &EnemyEventProbe::AnimMeleeAttackEnd)
            .Method("AnimShoot", &EnemyEventProbe::AnimShoot)
            .Method("AnimThrow", &EnemyEventProbe::AnimThrow)
            .Method("AnimCallMinion", &EnemyEventProbe::AnimCallMinion);
    }
};

namespace {

using test::json;

// Trigger and state are separate because their names can differ: the summoner's trigger callMinion
// leads to the state call_minion.
struct Attack {
    const char* trigger;
    const char* state;
};

// Each kind with the attacks its controller answers and the events they fire, in order.
struct Kind {
    // Goes into both the controller path and the art folder that the sprites must come from, so it
    // has to match the spelling on disk.
    const char* name;
    std::vector<Attack> attacks;
    // One flat list over all the attacks: the flyer's melee gives two entries and its shoot a
    // third. An empty list, as for the bomber, means that no event may fire during the whole run.
    std::vector<std::string> calls;
};

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"sword", {{"melee", "melee"}}, {"AnimMeleeAttackStart", "AnimMeleeAttackEnd"}},
        {"archer", {{"shoot", "shoot"}}, {"AnimShoot"}},
        {"thrower", {{"throw", "throw"}}, {"AnimThrow"}},
        {"bomber", {}, {}},
        {"summoner", {{"callMinion", "call_minion"}}, {"AnimCallMinion"}},
        {"minion", {{"melee", "melee"}}, {"AnimMeleeAttackStart", "AnimMeleeAttackEnd"}},
        {"flyer",
         {{"melee", "melee"}, {"shoot", "shoot"}},
         {"AnimMeleeAttackStart", "AnimMeleeAttackEnd", "AnimShoot"}},
        {"swimmer", {{"melee", "melee"}}, {"AnimMeleeAttackStart", "AnimMeleeAttackEnd"}},
    };
    return kinds;
}

std::string ControllerOf(const std::string& kind) {
    // For example, "sword" gives "animations/enemy_sword.controller.json".
    return "animations/enemy_" + kind + ".controller.json";
}

TEST(EnemyAnimationData, EveryKindDeclaresTheParametersTheEnemyCodeSets) {
    // The grounded enemy's own, its base's, and the bomber attack's blinking.
    const std::map<std::string, AnimatorParameterType> expected = {
        {"speed", AnimatorParameterType::Float},
        {"isRunning", AnimatorParameterType::Bool},
        {"parachute", AnimatorParameterType::Bool},
        {"eating", AnimatorParameterType::Bool},
        {"active_shield", AnimatorParameterType::Bool},
        {"shoot", AnimatorParameterType::Trigger},
        {"melee", AnimatorParameterType::Trigger},
        {"throw", AnimatorParameterType::Trigger},
        {"callMinion", AnimatorParameterType::Trigger},
        {"hit", AnimatorParameterType::Trigger},
        {"die", AnimatorParameterType::Trigger},
        {"spawn", AnimatorParameterType::Trigger},
        {"rushIntoPlayer", AnimatorParameterType::Trigger},
        {"bomberBlinking", AnimatorParameterType::Trigger}};
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto controller = AnimatorController::Load(ControllerOf(kind.name));
        ASSERT_NE(controller, nullptr);
        std::map<std::string, AnimatorParameterType> actual;
        for (const AnimatorParameter& p : controller->parameters()) actual[p.name] = p.type;
        // Compares whole maps, so a parameter too many fails just as a missing or mistyped one
        // does.
        EXPECT_EQ(actual, expected);
    }
}

TEST(EnemyAnimationData, AttackClipsCallTheEnemyOnTheFramesTheArtMarks) {
    auto index = SpriteIndex::Load("art/enemies/enemies.sprites.json");
    ASSERT_NE(index, nullptr);
    struct Expect {
        const char* kind;
        const char* state;
        // Can differ from the controller's state: the flyer's melee and shoot both play the art
        // state "attack", each with its own marker.
        const char* art;  // the art index state the clip plays
        const char* function;
        const char* marker;  // frame key of the art index, or "end"
    };
    const std::vector<Expect> table = {
        {"sword", "melee", "melee", "AnimMeleeAttackStart", "hitFrame"},
        {"sword", "melee", "melee", "AnimMeleeAttackEnd", "end"},
        {"archer", "shoot", "shoot", "AnimShoot", "releaseFrame"},
        {"thrower", "throw", "throw", "AnimThrow", "releaseFrame"},
        {"summoner", "call_minion", "call_minion", "AnimCallMinion", "summonFrame"},
        {"minion", "melee", "melee", "AnimMeleeAttackStart", "hitFrame"},
        {"minion", "melee", "melee", "AnimMeleeAttackEnd", "end"},
        {"flyer", "melee", "attack", "AnimMeleeAttackStart", "hitFrame"},
        {"flyer", "melee", "attack", "AnimMeleeAttackEnd", "end"},
        {"flyer", "shoot", "attack", "AnimShoot", "releaseFrame"},
        {"swimmer", "melee", "bite", "AnimMeleeAttackStart", "hitFrame"},
        {"swimmer", "melee", "bite", "AnimMeleeAttackEnd", "end"},
    };
    for (const Expect& x : table) {
        SCOPED_TRACE(std::string(x.kind) + " " + x.state + " " + x.function);
        auto controller = AnimatorController::Load(ControllerOf(x.kind));
        ASSERT_NE(controller, nullptr);
        const json& art = (*index)["characters"][x.kind]["states"][x.art];
        // The reads of frames, fps and the marker below need an object, so anything else ends the
        // test here.
        ASSERT_TRUE(art.is_object());
        const AnimatorState* state = nullptr;
        for (const AnimatorState& s : controller->states())
            if (s.name == x.state) state = &s;
        ASSERT_NE(state, nullptr);
        const AnimationClip& clip = state->clip;
        // The marker is a frame number of the art, so it only fits the clip if both have the same
        // number of frames.
        ASSERT_EQ(clip.frames.size(), art["frames"].size());
        EXPECT_EQ(clip.frames.front().path, art["frames"][0].get<std::string>());
        // Turns a frame number into seconds: a marker of 3 at 12 fps would give 0.25. "end" is no
        // key of the index and stands for the clip's full length.
        const float want = std::string(x.marker) == "end"
                               ? clip.length()
                               : art[x.marker].get<float>() / art["fps"].get<float>();
        // The blow or the release lands inside the clip, never on its first frame.
        if (std::string(x.marker) != "end") EXPECT_GT(art[x.marker].get<int>(), 0);
        // Counts the matches so that a missing event and a doubled one both fail, even if the
        // times are right.
        int found = 0;
        for (const AnimationEvent& e : clip.events)
            if (e.function == x.function) {
                ++found;
                EXPECT_FLOAT_EQ(e.time, want);
            }
        EXPECT_EQ(found, 1);
    }
}

// Drives each kind's controller the way the grounded enemy sets its parameters.
TEST(EnemyAnimator, FollowsTheEnemyCodesParametersAndTriggers) {
    struct Step {
        std::string what;
        std::function<void(Animator&)> act;
        float wait;  // seconds of frames after the act
        std::string state;
    };
    auto nothing = [](Animator&) {};
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // All steps act on one animator and parameters keep their values: speed is still 2 when
        // isRunning goes false, which is why that step expects walk and not idle.
        std::vector<Step> steps = {
            {"standing", nothing, 0.1f, "idle"},
            {"walking", [](Animator& a) { a.SetFloat("speed", 2); }, 0.1f, "walk"},
            {"running", [](Animator& a) { a.SetBool("isRunning", true); }, 0.1f, "run"},
            {"back to walking", [](Animator& a) { a.SetBool("isRunning", false); }, 0.1f, "walk"},
            {"stopping", [](Animator& a) { a.SetFloat("speed", 0); }, 0.1f, "idle"},
        };
        for (const Attack& at : kind.attacks) {
            const std::string trigger = at.trigger;
            steps.push_back({trigger, [trigger](Animator& a) { a.SetTrigger(trigger); }, 0.1f, at.state});
            // With the 0.1 s of the step before, the attack has 1.1 s to play out, fire its events
            // and return to idle, where the next attack starts.
            steps.push_back({"after " + trigger, nothing, 1.f, "idle"});
        }
        const std::vector<Step> rest = {
            {"hit", [](Animator& a) { a.SetTrigger("hit"); }, 0.1f, "hit"},
            {"recovered", nothing, 0.4f, "idle"},
            {"parachute open", [](Animator& a) { a.SetBool("parachute", true); }, 0.1f, "parachute"},
            {"landed", [](Animator& a) { a.SetBool("parachute", false); }, 0.1f, "idle"},
            {"eating", [](Animator& a) { a.SetBool("eating", true); }, 0.3f, "eating"},
            {"done eating", [](Animator& a) { a.SetBool("eating", false); }, 0.1f, "idle"},
            {"burrowing up", [](Animator& a) { a.SetTrigger("spawn"); }, 0.5f, "spawn"},
            {"out of the ground", nothing, 0.7f, "idle"},
        };
        steps.insert(steps.end(), rest.begin(), rest.end());
        // Comes after the steps that end in idle because blinking must still hold 1 s after its
        // trigger. The bomber is therefore killed out of blinking, the other kinds out of idle.
        if (std::string(kind.name) == "bomber") {
            steps.push_back({"armed", [](Animator& a) { a.SetTrigger("bomberBlinking"); }, 1.f, "blinking"});
        }
        // Last, since the state must still be die 2 s later and not fall back to idle.
        steps.push_back({"killed", [](Animator& a) { a.SetTrigger("die"); }, 2.f, "die"});

        test::TestEngine engine;
        // Created before the controller is loaded, so that lines logged during loading count as
        // well as those from playback.
        LogCapture log;
        Animator* a =
            test::MakeAnimated(engine.scene(), AnimatorController::Load(ControllerOf(kind.name)), "Enemy");
        EnemyEventProbe* probe = a->gameObject().AddComponent<EnemyEventProbe>();
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            s.act(*a);
            // Converts seconds to frames at 60 per second. The added half rounds to the nearest:
            // 0.1 s gives 6.5, cut to 6, and a product slightly under a whole number does not lose
            // a frame.
            engine.Step(static_cast<int>(s.wait * 60 + 0.5f));
            EXPECT_EQ(a->CurrentStateName(), s.state);
            // A find result of 0 means the path begins with the kind's own folder, such as
            // "art/enemies/sword/", so a clip borrowing another kind's art fails in whichever step
            // shows it.
            EXPECT_EQ(a->GetComponent<SpriteRenderer>()->sprite.path.find("art/enemies/" +
                                                                          std::string(kind.name) + "/"),
                      0u)
                << a->GetComponent<SpriteRenderer>()->sprite.path;
        }
        // Checked after the last step, so events from the walk, hit, spawn or die clips would show
        // up here too.
        EXPECT_EQ(probe->calls, kind.calls);
        // Any captured line fails the test, whatever its level.
        for (const LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
    }
}

}  // namespace
}  // namespace ms
