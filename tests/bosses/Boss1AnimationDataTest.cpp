/*
 * Checks the first boss's animation data without running the boss's code. One test compares the
 * controller's parameters with the expected set, and another drives the controller through a whole
 * fight while a probe component records the animation events. A third ties each event's time to
 * the frame marked in the sprite index, and the last kills the boss in flight. The controller, the
 * sprite index and the probe's method names have to agree for these to pass.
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

// Stands in for BOSS_1 here: answers the boss's animation events and writes them down.
// Not registered in the type registry, like the hero's probe.
class Boss1EventProbe : public Component {
  public:
    using Super = Component;
    static const TypeInfo& StaticType() {
        // A function-local static: the type info is built on the first call and every later call
        // returns the same object.
        static const TypeInfo info = MakeTypeInfo<Boss1EventProbe>("Boss1EventProbe");
        return info;
    }
    // Lets code holding only a Component reference reach this class's method table instead of the
    // base's.
    const TypeInfo& GetType() const override { return StaticType(); }

    // Kept in call order, duplicates included, so the fight test can compare both the sequence and
    // the number of strikes.
    std::vector<std::string> calls;
    void AnimMeleeAttack() { calls.push_back("AnimMeleeAttack"); }
    void AnimThrowAttack() { calls.push_back("AnimThrowAttack"); }
    void AnimSpreadAttack() { calls.push_back("AnimSpreadAttack"); }
    void AnimTornatoAttack() { calls.push_back("AnimTornatoAttack"); }
    void AnimBoomerang() { calls.push_back("AnimBoomerang"); }
    static void Reflect(TypeBuilder<Boss1EventProbe>& t) {
        // The strings are what the clips' events name, so they must match the controller file
        // letter for letter, odd spellings included.
        t.Method("AnimMeleeAttack", &Boss1EventProbe::AnimMeleeAttack)
            .Method("AnimThrowAttack", &Boss1EventProbe::AnimThrowAttack)
            .Method("AnimSpreadAttack", &Boss1EventProbe::AnimSpreadAttack)
            .Method("AnimTornatoAttack", &Boss1EventProbe::AnimTornatoAttack)
            .Method("AnimBoomerang", &Boss1EventProbe::AnimBoomerang);
    }
};

namespace {

const char* const kController = "animations/boss1.controller.json";

// The first boss's code sets exactly these parameters; a misspelt or missing one would be
// a warning in play and an animation that never changes.
TEST(Boss1AnimationData, HasTheParametersTheBossSetsWithTheirKinds) {
    const std::map<std::string, AnimatorParameterType> expected = {
        {"speed", AnimatorParameterType::Float},
        {"showup", AnimatorParameterType::Trigger},
        {"hit", AnimatorParameterType::Trigger},
        {"meleeAttack", AnimatorParameterType::Trigger},
        {"Throw", AnimatorParameterType::Trigger},
        {"SuperAttack", AnimatorParameterType::Trigger},
        {"fallingAttack", AnimatorParameterType::Trigger},
        {"fallingAttackB", AnimatorParameterType::Trigger},
        {"SkillSpread", AnimatorParameterType::Trigger},
        {"tornadoAttack", AnimatorParameterType::Trigger},
        {"die", AnimatorParameterType::Trigger},
        {"isFlying", AnimatorParameterType::Bool},
        {"isFlyingAttack", AnimatorParameterType::Bool},
        {"boomerangAttack", AnimatorParameterType::Bool},
        {"isDead", AnimatorParameterType::Bool}};
    auto controller = AnimatorController::Load(kController);
    ASSERT_NE(controller, nullptr);
    std::map<std::string, AnimatorParameterType> actual;
    // Collected into a map so that the order in the file doesn't matter. The comparison below then
    // fails on a missing parameter, an extra one or a wrong kind.
    for (const AnimatorParameter& p : controller->parameters()) actual[p.name] = p.type;
    EXPECT_EQ(actual, expected);
}

// Drives the controller the way the boss's attacks do, in the order of a fight, and reads
// the state (and the frame shown) after each.
TEST(Boss1AnimationData, FollowsTheBossThroughEveryAttack) {
    struct Step {
        const char* what;
        std::function<void(Animator&)> act;
        float wait;  // seconds of frames after the act
        const char* state;
    };
    // These helpers return closures that capture their arguments by value, because they run later,
    // in the loop over the steps. The captured name pointers stay valid since they point to string
    // literals.
    auto trigger = [](const char* name) { return [name](Animator& a) { a.SetTrigger(name); }; };
    auto flag = [](const char* name, bool on) { return [name, on](Animator& a) { a.SetBool(name, on); }; };
    auto speed = [](float v) { return [v](Animator& a) { a.SetFloat("speed", v); }; };
    auto nothing = [](Animator&) {};
    // The rows share one animator and build on each other: parameters persist, so speed 5 still
    // holds when the punch ends and the state returns to rush, not idle. The flying rows depend on
    // isFlying staying set in the same way. Inserting, removing or retiming a row therefore
    // changes where the following rows start.
    const std::vector<Step> steps = {
        {"waiting", nothing, 0.1f, "idle"},
        {"arrives", trigger("showup"), 0.1f, "showup"},
        {"after the roar", nothing, 1.0f, "idle"},
        {"walks at its speed", speed(1), 0.1f, "walk"},
        {"the speed attack's five times the speed", speed(5), 0.1f, "rush"},
        {"punches during the rush", trigger("meleeAttack"), 0.1f, "melee"},
        {"back to the rush after the punch", nothing, 0.5f, "rush"},
        {"stands", speed(0), 0.1f, "idle"},
        {"throws", trigger("Throw"), 0.1f, "throw"},
        {"after the throw", nothing, 0.5f, "idle"},
        {"super attack", trigger("SuperAttack"), 0.3f, "super_attack"},
        {"the next flame restarts the slam", trigger("SuperAttack"), 0.3f, "super_attack"},
        {"after the last flame", nothing, 0.6f, "idle"},
        {"calls the rocks", trigger("fallingAttack"), 0.1f, "falling_summon"},
        {"holds the call until they fall", nothing, 1.0f, "falling_summon"},
        {"the rocks fall", trigger("fallingAttackB"), 0.1f, "falling_drop"},
        {"after the rocks", nothing, 0.3f, "idle"},
        {"tornado", trigger("tornadoAttack"), 0.1f, "tornado"},
        {"after the tornado", nothing, 0.5f, "idle"},
        {"boomerang", flag("boomerangAttack", true), 0.1f, "boomerang"},
        {"holds while the blade is out", nothing, 2.0f, "boomerang"},
        {"blade caught", flag("boomerangAttack", false), 0.1f, "idle"},
        {"takes off", flag("isFlying", true), 0.1f, "fly"},
        {"throws in the air", trigger("Throw"), 0.1f, "fly_throw"},
        {"flies on after the throw", nothing, 0.5f, "fly"},
        {"spread shot", trigger("SkillSpread"), 0.1f, "spread"},
        {"flies on after the shot", nothing, 0.5f, "fly"},
        {"dives", flag("isFlyingAttack", true), 0.1f, "fly_dive"},
        {"lands", [](Animator& a) { a.SetBool("isFlying", false), a.SetBool("isFlyingAttack", false); }, 0.1f,
         "stunned"},
        {"shakes it off", nothing, 1.1f, "idle"},
        {"flies and lands without a dive", flag("isFlying", true), 0.1f, "fly"},
        {"down again", flag("isFlying", false), 0.1f, "idle"},
        {"is hit", trigger("hit"), 0.1f, "hit"},
        {"recovers", nothing, 0.3f, "idle"},
        {"fades out", [](Animator& a) { a.Play("disappear"); }, 0.6f, "disappear"},
        {"comes back", [](Animator& a) { a.Play("reappear"); }, 0.1f, "reappear"},
        {"back", nothing, 0.5f, "idle"},
        {"tornado again", trigger("tornadoAttack"), 0.1f, "tornado"},
        {"killed during an attack", flag("isDead", true), 0.1f, "death"},
        {"stays down", nothing, 2.0f, "death"},
    };
    test::TestEngine engine;
    // Starts capturing before the animator is made, so messages from loading the controller count
    // as well.
    LogCapture log;
    Animator* a = test::MakeAnimated(engine.scene(), AnimatorController::Load(kController), "Boss1");
    // Put on the animator's own object, where it receives the clips' events in place of the boss.
    Boss1EventProbe* probe = a->gameObject().AddComponent<Boss1EventProbe>();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The act comes first and the frames after it, because the animator needs frames to take
        // up the change and move through the clip.
        s.act(*a);
        // Whole frames at 60 per second; adding 0.5 before the cast rounds to nearest, so 0.1 s is
        // 6 frames and 1.1 s is 66, even when the float product falls just short.
        engine.Step(static_cast<int>(s.wait * 60 + 0.5f));
        EXPECT_EQ(a->CurrentStateName(), s.state);
        // Position 0 means the sprite's path begins with the state's name. "fly" is also the
        // beginning of "fly_throw", so the state check above is what tells those two apart.
        EXPECT_EQ(
            a->GetComponent<SpriteRenderer>()->sprite.path.find(std::string("art/bosses/boss1/") + s.state),
            0u)
            << a->GetComponent<SpriteRenderer>()->sprite.path;
    }
    // Each strike once, in the order of the fight; the tornado cut short by death before its
    // stamp calls nothing.
    EXPECT_EQ(probe->calls,
              (std::vector<std::string>{"AnimMeleeAttack", "AnimThrowAttack", "AnimTornatoAttack",
                                        "AnimBoomerang", "AnimThrowAttack", "AnimSpreadAttack"}));
    // Any captured line fails the test, whatever its level, since a wrong parameter or event name
    // would show up only as a message.
    for (const LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
}

// The attacks wait for these calls: a clip without its event leaves the tornado and the
// boomerang waiting for ever, and one on the wrong frame lets a stone leave an empty paw.
TEST(Boss1AnimationData, StrikeFramesCallTheBossOnTheFramesTheArtMarks) {
    // Loaded separately from the controller, so the art's own frame marks serve as the reference
    // for the event times.
    auto index = SpriteIndex::Load("art/bosses/bosses.sprites.json");
    ASSERT_NE(index, nullptr);
    auto controller = AnimatorController::Load(kController);
    ASSERT_NE(controller, nullptr);
    const struct {
        const char* state;
        const char* function;
        const char* marker;
    } table[] = {
        {"melee", "AnimMeleeAttack", "hitFrame"},         {"throw", "AnimThrowAttack", "releaseFrame"},
        {"fly_throw", "AnimThrowAttack", "releaseFrame"}, {"spread", "AnimSpreadAttack", "hitFrame"},
        {"tornado", "AnimTornatoAttack", "hitFrame"},     {"boomerang", "AnimBoomerang", "releaseFrame"},
    };
    size_t withEvents = 0;
    // Counts states that have events, not the events themselves. Together with the check for
    // exactly one event per row below, this rules out both an extra calling clip and a second call
    // within a listed one.
    for (const AnimatorState& state : controller->states()) withEvents += state.clip.events.empty() ? 0 : 1;
    EXPECT_EQ(withEvents, std::size(table)) << "no other clip calls the boss";
    for (const auto& x : table) {
        // Names the row in failure messages, which would otherwise look alike for all six.
        SCOPED_TRACE(x.state);
        const test::json& art = (*index)["characters"]["boss1"]["states"][x.state];
        const AnimationClip* clip = controller->FindClip(x.state);
        // Fatal, as the clip is dereferenced on the next line; the event count is fatal too
        // because events[0] follows.
        ASSERT_NE(clip, nullptr);
        ASSERT_EQ(clip->events.size(), 1u);
        EXPECT_EQ(clip->events[0].function, x.function);
        // Frame number divided by frame rate gives seconds: a marker of 3 at 12 frames per second
        // would put the event at 0.25 s.
        EXPECT_FLOAT_EQ(clip->events[0].time, art[x.marker].get<float>() / art["fps"].get<float>());
        EXPECT_LT(clip->events[0].time, clip->length()) << "the call comes before the clip can end";
    }
}

// Killed as an ordinary enemy ("die") from the middle of a flight it still falls.
TEST(Boss1AnimationData, DiesFromTheAir) {
    test::TestEngine engine;
    Animator* a = test::MakeAnimated(engine.scene(), AnimatorController::Load(kController), "Boss1");
    a->SetBool("isFlying", true);
    engine.Step(6);
    // Fatal, because a death from any other state would not show that the flight can be
    // interrupted.
    ASSERT_TRUE(a->IsInState("fly"));
    // isFlying is left true on purpose of the case: the trigger alone has to win over the flight
    // within the 6 frames, or 0.1 s, that follow.
    a->SetTrigger("die");
    engine.Step(6);
    EXPECT_TRUE(a->IsInState("death"));
}

}  // namespace
}  // namespace ms
