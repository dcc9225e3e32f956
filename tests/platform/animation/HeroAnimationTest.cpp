/*
 * Holds the heroes' animator controllers against the rest of the game and then plays them. The
 * data tests load the controller files and compare them with the registered component methods, a
 * fixed parameter table, the art index and one another. The animator tests set parameters on a
 * live Animator in a TestEngine, step frames and read back the state, the sprite path and the
 * events that a probe on the same object wrote down. The last test plays the showcase scene and
 * checks that each hero state has a figure that reaches it. The tests find a hero's controller by
 * name through one shared list and path helper.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/AnimationTestSupport.h"
#include "platform/animation/ShowcaseCycler.h"
#include "platform/animation/SpriteIndex.h"
#include "platform/data/ObjectLoader.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/scene/TypeInfo.h"
#include "support/TestEngine.h"

namespace ms {

// Stands in for the hero's fighting components in these tests: it answers the hero's
// animation events as MeleeAttack and the player do (ComboEnd puts "combo_" back to 0)
// and writes them down. Deliberately not registered in the type registry, so the check
// of event names below sees only the game's own components.
class HeroEventProbe : public Component {
  public:
    using Super = Component;
    static const TypeInfo& StaticType() {
        static const TypeInfo info = MakeTypeInfo<HeroEventProbe>("HeroEventProbe");
        return info;
    }
    const TypeInfo& GetType() const override { return StaticType(); }

    // Kept in order of arrival and compared as a whole list, so a missing, repeated or misplaced
    // event fails a test.
    std::vector<std::string> calls;
    void Check4Hit() { calls.push_back("Check4Hit"); }
    void ComboEnd() {
        calls.push_back("ComboEnd");
        // The Animator must sit on the same object as the probe, because the pointer is used
        // without a check. The tests ensure this by adding the probe to the object that carries
        // the Animator.
        GetComponent<Animator>()->SetInteger("combo_", 0);
    }
    // The argument becomes part of the entry, so an event with argument 1 is logged as
    // "PlaySoundAttack:1" and the two swings can be told apart.
    void PlaySoundAttack(int step) { calls.push_back("PlaySoundAttack:" + std::to_string(step)); }
    void AnimSkillActionA() { calls.push_back("AnimSkillActionA"); }
    // The strings have to equal the function names in the controllers' clip events.
    static void Reflect(TypeBuilder<HeroEventProbe>& t) {
        t.Method("Check4Hit", &HeroEventProbe::Check4Hit).Method("ComboEnd", &HeroEventProbe::ComboEnd);
        t.Method("PlaySoundAttack", &HeroEventProbe::PlaySoundAttack)
            .Method("AnimSkillActionA", &HeroEventProbe::AnimSkillActionA);
    }
};

namespace {

using test::json;

// Each name serves as the stem of the controller file, as a key in the art index and as the sprite
// folder under art/hero.
const char* const kHeroes[] = {"hero1", "hero2", "hero3"};

std::string ControllerOf(const std::string& hero) {
    return "animations/" + hero + ".controller.json";
}

// Returns paths in the same form as ControllerOf, relative to the data directory. Directory
// iteration has no set order, so the list is sorted to keep runs and their failure output alike.
std::vector<std::string> ControllerFiles() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(Paths::DataDir() / "animations"))
        if (e.path().extension() == ".json") out.push_back("animations/" + e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(AnimationData, EveryControllerLoadsCleanlyWithExistingSpritesAndKnownOperations) {
    // Method names of all registered types are pooled into one set. An event passes if any type
    // has a method of that name; whether that component sits on the hero is not checked here.
    std::set<std::string> registered;
    for (const TypeInfo* type : TypeRegistry::All())
        for (const auto& [name, method] : type->methods) registered.insert(name);

    const auto files = ControllerFiles();
    // Without a lower bound, an empty directory would pass, since the loop would have nothing to
    // check. Three is one controller per hero.
    ASSERT_GE(files.size(), 3u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // The cache is emptied and the capture opened before Load, so that the file is read anew
        // and whatever it logs is counted against this file, even if an earlier test already
        // loaded it.
        AnimatorController::ClearCache();
        LogCapture log;
        auto controller = AnimatorController::Load(file);
        ASSERT_NE(controller, nullptr);
        // A line of any level fails the test, not just errors.
        for (const LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
        for (const AnimatorState& state : controller->states()) {
            EXPECT_FALSE(state.clip.frames.empty()) << state.name;
            for (const SpriteAsset& frame : state.clip.frames)
                EXPECT_TRUE(std::filesystem::is_regular_file(Paths::DataDir() / frame.path))
                    << state.name << ": " << frame.path;
            for (const AnimationEvent& e : state.clip.events)
                EXPECT_TRUE(registered.count(e.function))
                    << state.name << ": event '" << e.function << "' is no operation of any component";
        }
    }
}

TEST(AnimationData, HeroControllersUseTheGamesParameterNamesAndKinds) {
    // Compared as a whole map below, so a parameter that is missing, extra or of another kind
    // fails. A new parameter in the hero controllers must be added here too.
    const std::map<std::string, AnimatorParameterType> expected = {
        {"speed", AnimatorParameterType::Float},          {"height_speed", AnimatorParameterType::Float},
        {"isGrounded", AnimatorParameterType::Bool},      {"isWall", AnimatorParameterType::Bool},
        {"isDogging", AnimatorParameterType::Bool},       {"isUsingShield", AnimatorParameterType::Bool},
        {"doubleJump", AnimatorParameterType::Trigger},   {"sitDown", AnimatorParameterType::Trigger},
        {"reset", AnimatorParameterType::Trigger},        {"hurt", AnimatorParameterType::Trigger},
        {"dead", AnimatorParameterType::Trigger},         {"combo_", AnimatorParameterType::Int},
        {"range_attack", AnimatorParameterType::Trigger}, {"skill A", AnimatorParameterType::Bool}};
    for (const char* hero : kHeroes) {
        SCOPED_TRACE(hero);
        auto controller = AnimatorController::Load(ControllerOf(hero));
        ASSERT_NE(controller, nullptr);
        std::map<std::string, AnimatorParameterType> actual;
        for (const AnimatorParameter& p : controller->parameters()) actual[p.name] = p.type;
        EXPECT_EQ(actual, expected);
    }
}

TEST(AnimationData, HeroClipsCallTheGameOnTheFramesTheArtMarks) {
    auto index = SpriteIndex::Load("art/hero/hero.sprites.json");
    ASSERT_NE(index, nullptr);
    // One expected event of one clip. An empty arg stands for an event that carries no argument,
    // and it is compared as strictly as a number.
    struct Expect {
        const char* state;
        const char* function;
        const char* marker;  // frame key of the art index; nullptr: at time 0; "end": clip end
        MethodArg arg;
    };
    const std::vector<Expect> table = {
        {"melee1", "PlaySoundAttack", nullptr, 1},
        {"melee1", "Check4Hit", "hitFrame", {}},
        {"melee1", "ComboEnd", "end", {}},
        {"melee2", "PlaySoundAttack", nullptr, 2},
        {"melee2", "Check4Hit", "hitFrame", {}},
        {"melee2", "ComboEnd", "end", {}},
        {"skill_a", "AnimSkillActionA", "hitFrame", {}},
    };
    for (const char* hero : kHeroes) {
        auto controller = AnimatorController::Load(ControllerOf(hero));
        ASSERT_NE(controller, nullptr);
        for (const Expect& x : table) {
            SCOPED_TRACE(std::string(hero) + " " + x.state + " " + x.function);
            const json& art = (*index)["characters"][hero]["states"][x.state];
            const AnimationClip* clip = controller->FindClip(x.state);
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->frames.size(), art["frames"].size());
            EXPECT_EQ(clip->frames.front().path, art["frames"][0].get<std::string>());
            EXPECT_FLOAT_EQ(clip->fps, art["fps"].get<float>());
            // Event times are in seconds while the art marks frames, so a marker is divided by the
            // frame rate: a hitFrame of 3 at 12 fps would give 0.25 s. The "end" marker is no key
            // of the index and takes the clip's length instead.
            float want = 0;
            if (x.marker && std::string(x.marker) == "end")
                want = clip->length();
            else if (x.marker)
                want = art[x.marker].get<float>() / art["fps"].get<float>();
            // Counting catches what the loop alone would miss: with no matching event the checks
            // inside never run, and a doubled event would pass them twice.
            int found = 0;
            for (const AnimationEvent& e : clip->events)
                if (e.function == x.function) {
                    ++found;
                    EXPECT_FLOAT_EQ(e.time, want);
                    EXPECT_EQ(e.arg, x.arg);
                }
            EXPECT_EQ(found, 1);
        }
    }
}

TEST(AnimationData, VariantsShareTheStateMachineWithTheirOwnSprites) {
    auto base = AnimatorController::Load(ControllerOf("hero1"));
    ASSERT_NE(base, nullptr);
    for (const char* hero : {"hero2", "hero3"}) {
        SCOPED_TRACE(hero);
        auto variant = AnimatorController::Load(ControllerOf(hero));
        ASSERT_NE(variant, nullptr);
        // Fatal on a mismatch, because the loop below uses one index for both state lists.
        ASSERT_EQ(variant->states().size(), base->states().size());
        EXPECT_EQ(variant->anyStateTransitions().size(), base->anyStateTransitions().size());
        for (size_t i = 0; i < base->states().size(); ++i) {
            const AnimatorState& a = base->states()[i];
            const AnimatorState& b = variant->states()[i];
            EXPECT_EQ(a.name, b.name);
            EXPECT_EQ(a.transitions.size(), b.transitions.size()) << a.name;
            ASSERT_EQ(a.clip.frames.size(), b.clip.frames.size()) << a.name;
            // Only the first "hero1" in the path is swapped, so a path starting
            // "art/hero/hero1/idle" is expected to start "art/hero/hero2/idle" in the variant. The
            // base path has to contain "hero1", or replace throws.
            std::string want = a.clip.frames[0].path;
            want.replace(want.find("hero1"), 5, hero);
            EXPECT_EQ(b.clip.frames[0].path, want);
            // The pivot is a fraction measured from the bottom, while the message counts pixels
            // from the top: 0.5 * 128 = 64 across, and 0.0625 * 128 = 8 up, which is 120 down.
            EXPECT_EQ(b.clip.frames[0].pivot, (Vec2{0.5f, 0.0625f}))
                << "feet at (64, 120) of the 128 px canvas";
        }
    }
}

// Drives the hero's controller the way the player's components do and reads the state.
TEST(HeroAnimator, FollowsThePlayersParameters) {
    struct Step {
        const char* what;
        std::function<void(Animator&)> act;
        float wait;  // seconds of frames after the act
        const char* state;
    };
    // Builds an act for a given vertical speed. The speed is captured by value because the
    // returned lambda outlives this call.
    auto air = [](float vy) {
        return [vy](Animator& a) { a.SetBool("isGrounded", false), a.SetFloat("height_speed", vy); };
    };
    auto land = [](Animator& a) { a.SetBool("isGrounded", true), a.SetFloat("height_speed", 0); };
    // The rows run in order on one Animator, and the parameters they set carry over. After the air
    // jump height_speed is still 6, so the flip ends in jump_up; off the wall it is still -2,
    // hence jump_down. Short waits look at a state while it plays, longer ones let a one-shot clip
    // finish. Inserting or moving a row can therefore change what later rows see.
    const std::vector<Step> steps = {
        {"standing", [](Animator&) {}, 0.1f, "idle"},
        {"running", [](Animator& a) { a.SetFloat("speed", 4); }, 0.1f, "run"},
        {"stopping", [](Animator& a) { a.SetFloat("speed", 0); }, 0.1f, "idle"},
        {"jumping", air(8), 0.1f, "jump_up"},
        {"falling", air(-3), 0.1f, "jump_down"},
        {"air jump", [](Animator& a) { a.SetTrigger("doubleJump"), a.SetFloat("height_speed", 6); }, 0.1f,
         "double_jump"},
        {"after the flip, still rising", [](Animator&) {}, 0.3f, "jump_up"},
        {"touching a wall", [](Animator& a) { a.SetBool("isWall", true), a.SetFloat("height_speed", -2); },
         0.1f, "wall_slide"},
        {"off the wall", [](Animator& a) { a.SetBool("isWall", false); }, 0.1f, "jump_down"},
        {"heavy landing", [&](Animator& a) { land(a), a.SetTrigger("sitDown"); }, 0.1f, "sit_down"},
        {"back up", [](Animator&) {}, 0.3f, "idle"},
        {"first swing", [](Animator& a) { a.SetInteger("combo_", 1); }, 0.1f, "melee1"},
        {"the swing ends itself", [](Animator&) {}, 0.4f, "idle"},
        {"throw", [](Animator& a) { a.SetTrigger("range_attack"); }, 0.1f, "throw"},
        {"after the throw", [](Animator&) {}, 0.3f, "idle"},
        {"shield up", [](Animator& a) { a.SetBool("isUsingShield", true); }, 0.2f, "shield"},
        {"shield down", [](Animator& a) { a.SetBool("isUsingShield", false); }, 0.1f, "idle"},
        {"dash", [](Animator& a) { a.SetBool("isDogging", true); }, 0.4f, "dash"},
        {"dash over", [](Animator& a) { a.SetBool("isDogging", false); }, 0.1f, "idle"},
        {"hit", [](Animator& a) { a.SetTrigger("hurt"); }, 0.1f, "hurt"},
        {"recovered", [](Animator&) {}, 0.3f, "idle"},
        {"skill A", [](Animator& a) { a.SetBool("skill A", true); }, 1.f, "skill_a"},
        {"skill A over", [](Animator& a) { a.SetBool("skill A", false); }, 0.1f, "idle"},
        {"killed", [](Animator& a) { a.SetTrigger("dead"); }, 2.f, "dead"},
        {"respawned", [](Animator& a) { a.SetTrigger("reset"); }, 0.1f, "respawn"},
        {"playing again", [](Animator&) {}, 0.5f, "idle"},
    };
    // Each hero gets a new engine, so no parameter or logged call is left over from the one
    // before.
    for (const char* hero : kHeroes) {
        SCOPED_TRACE(hero);
        test::TestEngine engine;
        LogCapture log;
        Animator* a =
            test::MakeAnimated(engine.scene(), AnimatorController::Load(ControllerOf(hero)), "Player");
        HeroEventProbe* probe = a->gameObject().AddComponent<HeroEventProbe>();
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            s.act(*a);
            // Turns seconds into frames at 60 per second. Adding a half before the cast rounds to
            // the nearest frame, so 0.1 s gives 6 and a product just under 18 is not cut to 17.
            engine.Step(static_cast<int>(s.wait * 60 + 0.5f));
            EXPECT_EQ(a->CurrentStateName(), s.state);
            // A find result of 0 means the path begins with the hero's folder and the state name,
            // which shows that the picture changed along with the state.
            EXPECT_EQ(a->GetComponent<SpriteRenderer>()->sprite.path.find(std::string("art/hero/") + hero +
                                                                          "/" + s.state),
                      0u)
                << a->GetComponent<SpriteRenderer>()->sprite.path;
        }
        // One swing and one skill are all that should reach the probe. The skill is held for a
        // full second, so this also shows that its action comes once and not repeatedly.
        EXPECT_EQ(probe->calls, (std::vector<std::string>{"PlaySoundAttack:1", "Check4Hit", "ComboEnd",
                                                          "AnimSkillActionA"}));
        for (const LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
    }
}

TEST(HeroAnimator, ASecondPressDuringTheFirstSwingChainsTheSecondAfterItsHit) {
    test::TestEngine engine;
    Animator* a =
        test::MakeAnimated(engine.scene(), AnimatorController::Load(ControllerOf("hero1")), "Player");
    HeroEventProbe* probe = a->gameObject().AddComponent<HeroEventProbe>();
    a->SetInteger("combo_", 1);
    // Two frames are enough to enter melee1, so the second press below arrives while the first
    // swing is still playing.
    engine.Step(2);
    ASSERT_TRUE(a->IsInState("melee1"));
    a->SetInteger("combo_", 2);
    // Half a second covers the rest of the first swing, the whole second one and the return to
    // idle.
    engine.Step(30);
    EXPECT_TRUE(a->IsInState("idle"));
    // There is only one ComboEnd because that event sits at the very end of a clip and melee1 is
    // left before it. Had it come from the first swing too, the probe would have put "combo_" back
    // to 0.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"PlaySoundAttack:1", "Check4Hit", "PlaySoundAttack:2",
                                                      "Check4Hit", "ComboEnd"}))
        << "the first swing lands its hit and hands over before its own end";
}

TEST(Showcase, EveryFigureShowsItsAnimation) {
    auto scene = ObjectLoader::ReadJsonFile(Paths::DataDir() / "scenes/Showcase.json");
    ASSERT_TRUE(scene.has_value());
    LogCapture log;
    // Set only after the fatal check above, so an early return cannot leave later tests quiet. The
    // capture still receives lines while quiet, which the checks below depend on.
    Log::SetQuiet(true);
    test::TestEngine engine(*scene);
    // Figures are named "<character>_<state>"; each must reach its state while cycling.
    std::map<std::string, Animator*> figures;
    for (Animator* a : engine.scene().FindObjectsOfType<Animator>()) figures[a->name()] = a;
    // Collected on every one of the 150 frames (2.5 s), since a cycling figure may have moved on
    // from its state by the time the run ends.
    std::set<std::string> reached;
    for (int frame = 0; frame < 150; ++frame) {
        engine.Step();
        // Cuts at the first underscore, because state names can contain one too: "hero1_skill_a"
        // gives "skill_a", where cutting at the last would give "a".
        for (auto& [name, a] : figures)
            if (a->IsInState(name.substr(name.find('_') + 1))) reached.insert(name);
    }
    Log::SetQuiet(false);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // An event that found no component to handle it is accepted in the showcase; any other line is
    // a failure.
    for (const LogLine& line : log.Lines())
        EXPECT_NE(line.text.find("reached no component"), std::string::npos) << "unexpected: " << line.text;
    // Starts from the controllers and not from the scene, so a state added to a hero without a
    // matching figure fails here.
    for (const char* hero : kHeroes) {
        auto controller = AnimatorController::Load(ControllerOf(hero));
        ASSERT_NE(controller, nullptr);
        for (const AnimatorState& s : controller->states()) {
            const std::string name = std::string(hero) + "_" + s.name;
            EXPECT_TRUE(figures.count(name)) << name << " is not in the showcase";
            EXPECT_TRUE(reached.count(name)) << name << " never showed its state";
        }
    }
}

}  // namespace
}  // namespace ms
