/*
 * Runs an Animator on small controllers written as JSON, with frame lengths chosen so that each
 * clip position can be worked out by hand. A test sets parameters, steps the engine, and then
 * reads the state, the sprite, the transforms or the calls noted by an EventProbe on the same
 * object. In a frame the transitions are judged on the time reached so far, then playback moves on
 * and fires the events it passes. The last tests feed damaged data to the controller loader, which
 * must report it and not throw.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/animation/AnimationTestSupport.h"
#include "platform/data/ObjectLoader.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace ms {

// Writes down every animation event it receives as "Function" or "Function:arg".
class EventProbe : public Component {
    MS_COMPONENT(EventProbe, Component)
  public:
    // Kept in order of arrival, so a test can check the sequence as well as the number of calls.
    std::vector<std::string> calls;
    std::function<void(EventProbe&)> onOff;  // what "Off" does

    void Tick() { calls.push_back("Tick"); }
    void Count(int n) { calls.push_back("Count:" + std::to_string(n)); }
    void Note(const std::string& s) { calls.push_back("Note:" + s); }
    // Notes the call before running the hook, so "Off" is on record even though the hook may
    // switch the animator off.
    void Off() {
        calls.push_back("Off");
        if (onOff) onOff(*this);
    }
    // Compares whole strings, argument included: Seen("Count:1") does not count "Count:2" or a
    // plain "Count".
    int Seen(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // The names given here are the ones a clip's events use in "function". A method left out of
    // this list could not be reached by an event.
    static void Reflect(TypeBuilder<EventProbe>& t) {
        t.Method("Tick", &EventProbe::Tick)
            .Method("Count", &EventProbe::Count)
            .Method("Note", &EventProbe::Note);
        t.Method("Off", &EventProbe::Off);
    }
};
MS_REGISTER_COMPONENT(EventProbe)

namespace {

using test::Clip;
using test::Controller;
using test::json;
using test::MakeAnimated;

// At 8 fps one such step is exactly one clip frame, so sums like 4 * 0.125 = 0.5 meet clip ends
// and event times without rounding.
constexpr float kStep = 0.125f;  // 1/8 s: clip times in these tests are exact in binary

// Two states, A (default) and B, and one transition A -> B with the given condition.
json TwoStates(const json& parameter, const json& condition) {
    // B has no transitions of its own, so once the condition has held, the animator stays in B for
    // the test to see.
    return {{"parameters", {parameter}},
            {"states",
             {{{"name", "A"},
               {"clip", Clip("a", 2, 8, true)},
               {"transitions", {{{"to", "B"}, {"conditions", {condition}}}}}},
              {{"name", "B"}, {"clip", Clip("b", 2, 8, true)}}}}};
}

// Sets one parameter, steps one frame and looks at the state. The pairs around a threshold pin
// down that > and < are strict: 0.5 is not above 0.5. A bool or trigger condition without a value
// asks for true.
TEST(Animator, TransitionsOnEachKindOfParameter) {
    struct Case {
        const char* what;
        json parameter;
        json condition;
        std::function<void(Animator&)> set;
        bool goesToB;
    };
    const json f = {{"name", "f"}, {"type", "float"}};
    const json i = {{"name", "i"}, {"type", "int"}};
    const json b = {{"name", "b"}, {"type", "bool"}};
    const json t = {{"name", "t"}, {"type", "trigger"}};
    auto cond = [](const char* op, double v) { return json{{"op", op}, {"value", v}}; };
    // Takes the condition by value and adds the parameter's name to that copy; the comma
    // expression then returns it.
    auto with = [](json c, const char* p) { return (c["param"] = p, c); };
    const std::vector<Case> cases = {
        {"float above the threshold", f, with(cond(">", 0.1), "f"),
         [](Animator& a) { a.SetFloat("f", 0.5f); }, true},
        {"float at the threshold is not above", f, with(cond(">", 0.5), "f"),
         [](Animator& a) { a.SetFloat("f", 0.5f); }, false},
        {"float below", f, with(cond("<", -1), "f"), [](Animator& a) { a.SetFloat("f", -2); }, true},
        {"float not below", f, with(cond("<", -1), "f"), [](Animator& a) { a.SetFloat("f", 0); }, false},
        {"int equal", i, with(cond("==", 2), "i"), [](Animator& a) { a.SetInteger("i", 2); }, true},
        {"int not equal to the wanted value", i, with(cond("==", 2), "i"),
         [](Animator& a) { a.SetInteger("i", 1); }, false},
        {"int different", i, with(cond("!=", 0), "i"), [](Animator& a) { a.SetInteger("i", 3); }, true},
        {"int above", i, with(cond(">", 1), "i"), [](Animator& a) { a.SetInteger("i", 2); }, true},
        {"bool true", b, {{"param", "b"}}, [](Animator& a) { a.SetBool("b", true); }, true},
        {"bool left false", b, {{"param", "b"}}, [](Animator&) {}, false},
        {"bool wanted false", b, {{"param", "b"}, {"value", false}}, [](Animator&) {}, true},
        {"bool wanted false but true",
         b,
         {{"param", "b"}, {"value", false}},
         [](Animator& a) { a.SetBool("b", true); },
         false},
        {"trigger set", t, {{"param", "t"}}, [](Animator& a) { a.SetTrigger("t"); }, true},
        {"trigger set then reset",
         t,
         {{"param", "t"}},
         [](Animator& a) { a.SetTrigger("t"), a.ResetTrigger("t"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestEngine engine;
        LogCapture log;
        Animator* a = MakeAnimated(engine.scene(), Controller(TwoStates(c.parameter, c.condition)));
        // Already in A before any frame has run, since waking enters the default state.
        EXPECT_TRUE(a->IsInState("A"));
        c.set(*a);
        engine.Step(1, kStep);
        EXPECT_EQ(a->CurrentStateName(), c.goesToB ? "B" : "A");
        // The message reads the first line when the check fails, and then there is at least one
        // line to read.
        EXPECT_EQ(log.Lines().size(), 0u) << log.Lines()[0].text;
    }
}

// With both transitions on the same trigger, one that was not used up would bounce the animator
// between A and B on each frame. Five further frames in B show that it was cleared.
TEST(Animator, ATriggerIsConsumedByTheTransitionThatUsesIt) {
    // A -> B and B -> A on the same trigger: one SetTrigger moves exactly one step.
    json j = {
        {"parameters", {{{"name", "go"}, {"type", "trigger"}}, {{"name", "spare"}, {"type", "trigger"}}}},
        {"states",
         {{{"name", "A"},
           {"clip", Clip("a", 1, 8, true)},
           {"transitions", {{{"to", "B"}, {"conditions", {{{"param", "go"}}}}}}}},
          {{"name", "B"},
           {"clip", Clip("b", 1, 8, true)},
           {"transitions", {{{"to", "A"}, {"conditions", {{{"param", "go"}}}}}}}}}}};
    test::TestEngine engine;
    Animator* a = MakeAnimated(engine.scene(), Controller(j));
    a->SetTrigger("go");
    a->SetTrigger("spare");
    engine.Step(1, kStep);
    EXPECT_TRUE(a->IsInState("B"));
    // GetBool also reads triggers, which is how the test sees that "go" is cleared while "spare"
    // is still set.
    EXPECT_FALSE(a->GetBool("go"));
    EXPECT_TRUE(a->GetBool("spare")) << "a trigger no transition used stays set";
    engine.Step(5, kStep);
    EXPECT_TRUE(a->IsInState("B"));
    a->SetTrigger("go");
    engine.Step(1, kStep);
    EXPECT_TRUE(a->IsInState("A"));
}

TEST(Animator, AnyStateTransitionsComeFirstAndReenterOnlyWhenAllowed) {
    // From A, both its own transition (to B) and the any-state one (to Hit) hold: Hit wins.
    // Entries are counted through the Hit clip's event at time 0.
    auto controller = [](bool toSelf) {
        json any = {{"to", "Hit"}, {"conditions", {{{"param", "hit"}}}}};
        // Left out in the other pass, so that pass also checks the default: no re-entry.
        if (toSelf) any["canTransitionToSelf"] = true;
        return json{
            {"parameters", {{{"name", "hit"}, {"type", "bool"}}, {{"name", "b"}, {"type", "bool"}}}},
            {"anyState", {any}},
            {"states",
             {{{"name", "A"},
               {"clip", Clip("a", 1, 8, true)},
               {"transitions", {{{"to", "B"}, {"conditions", {{{"param", "b"}}}}}}}},
              {{"name", "B"}, {"clip", Clip("b", 1, 8, true)}},
              {{"name", "Hit"}, {"clip", Clip("h", 2, 8, true, {{{"time", 0}, {"function", "Tick"}}})}}}}};
    };
    for (bool toSelf : {false, true}) {
        SCOPED_TRACE(toSelf ? "may re-enter itself" : "may not re-enter itself");
        test::TestEngine engine;
        Animator* a = MakeAnimated(engine.scene(), Controller(controller(toSelf)));
        EventProbe* probe = a->gameObject().AddComponent<EventProbe>();
        // Both are bools and not triggers, so the conditions keep holding frame after frame. A
        // trigger would be used up by the first entry and could not show repeated re-entry.
        a->SetBool("b", true);
        a->SetBool("hit", true);
        engine.Step(1, kStep);
        EXPECT_TRUE(a->IsInState("Hit"));
        engine.Step(3, kStep);
        EXPECT_TRUE(a->IsInState("Hit"));
        // Re-entering, every frame enters again; otherwise the 0.25 s clip is entered once
        // and wraps at 0.25 s and 0.5 s.
        EXPECT_EQ(probe->Seen("Tick"), toSelf ? 4 : 3);
    }
}

TEST(Animator, ExitTimeWaitsForTheClipAndThenForTheConditions) {
    // A: one-shot, 4 frames at 8 fps (0.5 s). A -> B after one pass when "go" holds.
    json j = {{"parameters", {{{"name", "go"}, {"type", "bool"}}}},
              {"states",
               {{{"name", "A"},
                 {"clip", Clip("a", 4, 8, false)},
                 {"transitions", {{{"to", "B"}, {"exitTime", 1}, {"conditions", {{{"param", "go"}}}}}}}},
                {{"name", "B"}, {"clip", Clip("b", 1, 8, true)}}}}};
    test::TestEngine engine;
    Animator* a = MakeAnimated(engine.scene(), Controller(j));
    a->SetBool("go", true);
    // The fourth frame brings playback to 0.5 s, but its transitions were judged at 0.375 s. The
    // end of the pass therefore counts from the next frame, and A is still current here.
    engine.Step(4, kStep);  // playback at 0.5 s, read on the next frame
    EXPECT_TRUE(a->IsInState("A"));
    EXPECT_FLOAT_EQ(a->CurrentNormalizedTime(), 1.f);
    a->SetBool("go", false);
    // The one-shot clip stays at its end, so its exit time remains reached while the condition is
    // false. When "go" comes back, one frame is enough.
    engine.Step(3, kStep);
    EXPECT_TRUE(a->IsInState("A")) << "exit time reached, conditions not";
    a->SetBool("go", true);
    engine.Step(1, kStep);
    EXPECT_TRUE(a->IsInState("B"));
}

TEST(Animator, ExitTimeBelowOnePassComesRoundOnEveryLoop) {
    // A loops over 0.5 s; A -> B at half a pass while "go" holds, with "go" set late in
    // the second pass's first half.
    json j = {{"parameters", {{{"name", "go"}, {"type", "bool"}}}},
              {"states",
               {{{"name", "A"},
                 {"clip", Clip("a", 4, 8, true)},
                 {"transitions", {{{"to", "B"}, {"exitTime", 0.5}, {"conditions", {{{"param", "go"}}}}}}}},
                {{"name", "B"}, {"clip", Clip("b", 1, 8, true)}}}}};
    test::TestEngine engine;
    Animator* a = MakeAnimated(engine.scene(), Controller(j));
    engine.Step(5, kStep);  // 0.625 s: second pass, a quarter in
    a->SetBool("go", true);
    // Total play is now 1.25 passes, which is more than 0.5 already. What counts is the place
    // within the current pass, 0.25, so the animator must wait until that reaches a half.
    engine.Step(1, kStep);  // read at 0.625 (a quarter): not yet
    EXPECT_TRUE(a->IsInState("A"));
    engine.Step(1, kStep);  // read at 0.75 (half): now
    EXPECT_TRUE(a->IsInState("B"));
}

// A looping clip of 4 frames at 8 fps (0.5 s) with events on frames 0..3.
json FourEventLoop(bool loop) {
    json events = json::array();
    // At 8 fps frame f lies at f * 0.125 s, so the events fall at 0, 0.125, 0.25 and 0.375 s, each
    // carrying its frame number as argument.
    for (int f = 0; f < 4; ++f) events.push_back({{"frame", f}, {"function", "Count"}, {"intArg", f}});
    return {{"states", {{{"name", "A"}, {"clip", Clip("a", 4, 8, loop, events)}}}}};
}

// The number of firings must depend on the time covered and not on how it is cut into frames. An
// event must neither be missed by a long frame nor fire twice when one frame ends and the next
// begins on its time.
TEST(Animator, EventsFireOncePerPassAlsoWhenAFrameSkipsOverThem) {
    struct Case {
        const char* what;
        bool loop;
        std::vector<float> steps;
        std::vector<int> expected;  // times each of Count:0..3 was seen
    };
    // For the single 1.1 s frame, event 0 falls at 0, 0.5 and 1.0 s, which makes 3. Event 1 falls
    // at 0.125 and 0.625 s, which makes 2, as its next time, 1.125 s, is not reached. Two frames
    // of 0.25 s end exactly on the first wrap, so event 0 has 2 and the others 1.
    const std::vector<Case> cases = {
        // Frame 0 fires on entry and at each wrap (0.5 s, 1.0 s).
        {"frame by frame, two passes", true, std::vector<float>(8, kStep), {3, 2, 2, 2}},
        {"one long frame over the same two passes", true, {1.1f}, {3, 2, 2, 2}},
        {"landing exactly on event times", true, {0.25f, 0.25f}, {2, 1, 1, 1}},
        {"a one-shot clip fires each event once", false, {0.1f, 3.f, 3.f}, {1, 1, 1, 1}},
        {"a one-shot clip frame by frame", false, std::vector<float>(12, kStep), {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestEngine engine;
        Animator* a = MakeAnimated(engine.scene(), Controller(FourEventLoop(c.loop)));
        // Added after the animator has woken, yet it still hears event 0 of the first pass: entry
        // events wait for the first frame.
        EventProbe* probe = a->gameObject().AddComponent<EventProbe>();
        for (float dt : c.steps) engine.Step(1, dt);
        std::vector<int> seen;
        for (int f = 0; f < 4; ++f) seen.push_back(probe->Seen("Count:" + std::to_string(f)));
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(Animator, EventsCarryTheirArgumentsInClipOrder) {
    // Listed out of time order on purpose. The events must arrive by time, with "end" standing for
    // 0.25 s here, and the two at 0.125 s must keep the order of the list.
    json events = {{{"time", "end"}, {"function", "Note"}, {"stringArg", "last"}},
                   {{"time", 0.125}, {"function", "Count"}, {"intArg", 7}},
                   {{"time", 0.125}, {"function", "Tick"}}};
    test::TestEngine engine;
    Animator* a =
        MakeAnimated(engine.scene(),
                     Controller({{"states", {{{"name", "A"}, {"clip", Clip("a", 2, 8, false, events)}}}}}));
    EventProbe* probe = a->gameObject().AddComponent<EventProbe>();
    // Runs to 0.5 s, twice the clip's length, so a one-shot clip that repeated its "end" event
    // would show up as an extra call.
    engine.Step(4, kStep);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Count:7", "Tick", "Note:last"}));
}

TEST(Animator, SwitchedOffItIsFrozenAndFiresNothing) {
    test::TestEngine engine;
    Animator* a = MakeAnimated(engine.scene(), Controller(FourEventLoop(true)));
    EventProbe* probe = a->gameObject().AddComponent<EventProbe>();
    SpriteRenderer* r = a->GetComponent<SpriteRenderer>();
    engine.Step(1, kStep);  // entry (frame 0) and frame 1
    EXPECT_EQ(r->sprite.path, "test/a_1.svg");
    a->SetEnabled(false);
    // Ten frames are stepped while it is off, and neither the number of calls nor the sprite may
    // change. The position stays at 0.125 / 0.5 = 0.25 of the clip.
    const size_t calls = probe->calls.size();
    engine.Step(10, kStep);
    EXPECT_EQ(probe->calls.size(), calls);
    EXPECT_EQ(r->sprite.path, "test/a_1.svg");
    EXPECT_FLOAT_EQ(a->CurrentNormalizedTime(), 0.25f);
    a->SetEnabled(true);
    // Playback goes from frame 1 to frame 2 as if no time had passed; the 1.25 s spent switched
    // off are not caught up.
    engine.Step(1, kStep);
    EXPECT_EQ(r->sprite.path, "test/a_2.svg") << "it goes on where it stopped";
    EXPECT_EQ(probe->calls.back(), "Count:2");
}

// An event handler may switch off the animator that is calling it. The events still due in that
// same frame must then be dropped, so the list of passed events has to be checked again after each
// call.
TEST(Animator, AnEventThatSwitchesTheAnimatorOffStopsTheRestOfTheFrame) {
    json events = {{{"time", 0.125}, {"function", "Off"}}, {{"time", 0.25}, {"function", "Tick"}}};
    test::TestEngine engine;
    Animator* a = MakeAnimated(
        engine.scene(), Controller({{"states", {{{"name", "A"}, {"clip", Clip("a", 4, 8, true, events)}}}}}));
    EventProbe* probe = a->gameObject().AddComponent<EventProbe>();
    probe->onOff = [](EventProbe& p) { p.GetComponent<Animator>()->SetEnabled(false); };
    // 0.3 s passes 0.125 s ("Off") and 0.25 s ("Tick"), so "Tick" would be noted if the frame were
    // played to its end.
    engine.Step(1, 0.3f);  // passes both event times in one frame
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Off"}));
}

// Length is frames divided by fps: 6 / 12 = 0.5 s and 3 / 8 = 0.375 s. A clip with a name of its
// own is found under that name and under its state's name, and neither lookup may warn.
TEST(Animator, ClipLengthsByClipOrStateName) {
    json j = {{"states",
               {{{"name", "Walk"}, {"clip", Clip("w", 6, 12, true)}},
                {{"name", "Swing"}, {"clip", [] {
                                         json c = Clip("s", 3, 8, false);
                                         c["name"] = "swing_clip";
                                         return c;
                                     }()}}}}};
    test::TestEngine engine;
    LogCapture log;
    Animator* a = MakeAnimated(engine.scene(), Controller(j));
    EXPECT_FLOAT_EQ(a->GetClipLength("Walk"), 0.5f);
    EXPECT_FLOAT_EQ(a->GetClipLength("swing_clip"), 0.375f);
    EXPECT_FLOAT_EQ(a->GetClipLength("Swing"), 0.375f);
    EXPECT_EQ(log.Lines().size(), 0u);
    Log::SetQuiet(true);
    // An unknown name gives 0 and no failure, and asking twice logs a single line.
    EXPECT_FLOAT_EQ(a->GetClipLength("Nope"), 0.f);
    EXPECT_FLOAT_EQ(a->GetClipLength("Nope"), 0.f);
    Log::SetQuiet(false);
    EXPECT_EQ(log.CountContaining("'Nope'"), 1);
}

TEST(Animator, UnknownOrMistypedParametersWarnOncePerName) {
    json j = TwoStates({{"name", "b"}, {"type", "bool"}}, {{"param", "b"}});
    test::TestEngine engine;
    Animator* a = MakeAnimated(engine.scene(), Controller(j));
    Animator* other = MakeAnimated(engine.scene(), Controller(j), "Other");
    LogCapture log;
    Log::SetQuiet(true);
    // Each round makes four wrong calls, and the other animator adds one, so 13 calls must come
    // down to 3 lines: "nope" and "b" for the first animator, "nope" for the other.
    for (int k = 0; k < 3; ++k) {
        a->SetFloat("nope", 1);
        a->SetTrigger("nope");
        a->SetFloat("b", 1);  // a bool, not a float
        EXPECT_FALSE(a->GetBool("nope"));
    }
    other->SetInteger("nope", 1);
    Log::SetQuiet(false);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3) << "one per (animator, name)";
    EXPECT_EQ(log.CountContaining("'nope'"), 2);
    EXPECT_EQ(log.CountContaining("is a bool, not a float"), 1);
    a->SetBool("b", true);
    engine.Step(1, kStep);
    EXPECT_TRUE(a->IsInState("B")) << "it goes on after the warnings";
}

// The 0.25 s loop enters once and wraps four times in 1 s, so the event fires five times on each
// of the two animators. Those ten firings share one controller and one function name, and so give
// one line.
TEST(Animator, AnEventNobodyReceivesIsOneDataWarningPerControllerAndFunction) {
    json events = {{{"time", 0}, {"function", "NoSuchOperation"}}};
    auto controller =
        Controller({{"states", {{{"name", "A"}, {"clip", Clip("a", 2, 8, true, events)}}}}}, "events.json");
    test::TestEngine engine;
    MakeAnimated(engine.scene(), controller, "One");
    MakeAnimated(engine.scene(), controller, "Two");
    LogCapture log;
    Log::SetQuiet(true);
    engine.Step(8, kStep);
    Log::SetQuiet(false);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("events.json"), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("NoSuchOperation"), std::string::npos) << log.Lines()[0].text;
}

TEST(Animator, ScaledTimeStopsWhenPausedUnscaledRunsOn) {
    const json loop = {{"states", {{{"name", "A"}, {"clip", Clip("a", 4, 8, true)}}}}};
    test::TestEngine engine;
    Animator* scaled = MakeAnimated(engine.scene(), Controller(loop), "Scaled");
    Animator* ui = MakeAnimated(engine.scene(), Controller(loop), "UI");
    // Set on one of two otherwise equal animators, so the time scale is the one thing that can
    // drive them apart.
    ui->updateMode = AnimatorUpdateMode::UnscaledTime;
    Time::SetTimeScale(0);
    engine.Step(2, kStep);
    // The scale is static and would stay at 0 for later tests, so it is put back before the
    // checks.
    Time::SetTimeScale(1);
    // Two steps of 0.125 s are half of the 0.5 s loop for the unscaled animator and nothing for
    // the scaled one.
    EXPECT_FLOAT_EQ(scaled->CurrentNormalizedTime(), 0.f);
    EXPECT_FLOAT_EQ(ui->CurrentNormalizedTime(), 0.5f);
}

TEST(Animator, AReactivatedObjectStartsOverAndPlayJumpsToAState) {
    json j = TwoStates({{"name", "b"}, {"type", "bool"}}, {{"param", "b"}});
    test::TestEngine engine;
    Animator* a = MakeAnimated(engine.scene(), Controller(j));
    a->SetBool("b", true);
    engine.Step(2, kStep);
    ASSERT_TRUE(a->IsInState("B"));
    // Switching the whole object off and on starts the animator afresh: default state and default
    // parameters. Switching off just the component, as at the end of this test, keeps the state.
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    EXPECT_TRUE(a->IsInState("A"));
    EXPECT_FALSE(a->GetBool("b")) << "parameters are back at their defaults";
    // Play takes effect inside the call. No frame is stepped before the state and the sprite are
    // checked.
    a->Play("B");
    EXPECT_TRUE(a->IsInState("B"));
    EXPECT_EQ(a->GetComponent<SpriteRenderer>()->sprite.path, "test/b_0.svg") << "shown at once";
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_TRUE(a->IsInState("B")) << "switching the component keeps its state";
}

// Curve paths name children of the animator's object. On a plain child, scale goes to the
// transform; on an element with a RectTransform it multiplies the element's size. This clip has no
// frames, so its length comes from the last key, at 0.5 s.
TEST(Animator, CurvesMoveScaleAndColourAChildAndScaleAUIElement) {
    json clip = {
        {"loop", false},
        {"curves",
         {{{"path", "Label"}, {"property", "scale"}, {"keys", {{0, 0}, {0.5, {2, 1}}}}},
          {{"path", "Label"}, {"property", "position"}, {"keys", {{0, {0, 0}}, {0.5, {0, 4}}}}},
          {{"path", "Label"}, {"property", "color"}, {"keys", {{0, "#ff000000"}, {0.5, "#ff0000ff"}}}},
          {{"path", "Panel"}, {"property", "scale"}, {"keys", {{0, 0.5}, {0.5, 1}}}},
          {{"path", "Panel"}, {"property", "rotation"}, {"step", true}, {"keys", {{0, 0}, {0.25, 90}}}}}}};
    test::TestEngine engine;
    Scene& scene = engine.scene();
    GameObject* root = scene.CreateGameObject("Banner");
    GameObject* label = scene.CreateGameObject("Label", &root->transform());
    SpriteRenderer* labelSprite = label->AddComponent<SpriteRenderer>();
    GameObject* panel = scene.CreateGameObject("Panel", &root->transform());
    RectTransform* rect = panel->AddComponent<RectTransform>();
    // This size is what the curve's scale is applied to: 0.5 means 100 by 50 and 1 means 200 by
    // 100.
    rect->size = {200, 100};
    scene.BeginBatch();
    Animator* a = root->AddComponent<Animator>();
    a->UseController(Controller({{"states", {{{"name", "Pop"}, {"clip", clip}}}}}));
    scene.EndBatch();
    EXPECT_FLOAT_EQ(a->GetClipLength("Pop"), 0.5f);
    // Half way between the keys: scale from 0 to (2, 1) gives (1, 0.5), height from 0 to 4 gives
    // 2, alpha from 0 to 1 gives 0.5. The panel's scale is 0.75, so its size is 150 by 75. The
    // stepped rotation does not blend and jumps to 90 on its key.
    engine.Step(1, 0.25f);
    EXPECT_EQ(label->transform().localScale(), (Vec2{1.f, 0.5f}));
    EXPECT_EQ(label->transform().localPosition(), (Vec2{0, 2}));
    EXPECT_FLOAT_EQ(labelSprite->color.a, 0.5f);
    EXPECT_EQ(rect->size, (Vec2{150, 75}));
    EXPECT_FLOAT_EQ(panel->transform().localRotation(), 90.f);
    // Starts again at scale 0.5 and must give 100 by 50, taken from the element's own size.
    // Scaling the current 150 by 75 would give 75 by 37.5, and the panel would shrink with each
    // interruption.
    a->Play("Pop");  // interrupted half way
    EXPECT_EQ(rect->size, (Vec2{100, 50}));
    engine.Step(3, 0.25f);
    EXPECT_EQ(rect->size, (Vec2{200, 100})) << "held at the last key, the element's own size";
    EXPECT_EQ(label->transform().localScale(), (Vec2{2.f, 1.f}));
}

// Each patch adds one fault to a good controller. Loading must log one error that names the file
// and the fault, and still return a controller with A, B and A's transition.
TEST(AnimatorController, BrokenDataGivesOneLineEachAndKeepsTheRest) {
    struct Case {
        const char* what;
        json patch;  // merged over a good controller
        const char* mustSay;
    };
    const json good = {{"parameters", {{{"name", "go"}, {"type", "bool"}}}},
                       {"states",
                        {{{"name", "A"},
                          {"clip", Clip("a", 2, 8, true)},
                          {"transitions", {{{"to", "B"}, {"conditions", {{{"param", "go"}}}}}}}},
                         {{"name", "B"}, {"clip", Clip("b", 2, 8, true)}}}}};
    // A merge patch replaces arrays whole and does not append to them. The patch therefore carries
    // the good states as well as the faulty one; without them A and B would vanish.
    auto withState = [&](json extra) {
        json s = good["states"];
        s.push_back(std::move(extra));
        return json{{"states", s}};
    };
    const std::vector<Case> cases = {
        {"unknown parameter type",
         {{"parameters", {{{"name", "go"}, {"type", "bool"}}, {{"name", "x"}, {"type", "vector"}}}}},
         "unknown type 'vector'"},
        {"transition to nowhere",
         withState({{"name", "C"},
                    {"clip", Clip("c", 1, 8, true)},
                    {"transitions", {{{"to", "Nowhere"}, {"exitTime", 1}}}}}),
         "needs 'to'"},
        {"condition on an undeclared parameter",
         withState({{"name", "C"},
                    {"clip", Clip("c", 1, 8, true)},
                    {"transitions", {{{"to", "A"}, {"conditions", {{{"param", "ghost"}}}}}}}}),
         "no declared parameter"},
        {"event on a frame the clip has not",
         withState({{"name", "C"}, {"clip", Clip("c", 2, 8, true, {{{"frame", 5}, {"function", "Tick"}}})}}),
         "frame 5 is outside"},
        {"clip without frames", withState({{"name", "C"}, {"clip", {{"fps", 8}}}}),
         "no frames, curves or events"},
        {"sprite set missing", withState({{"name", "C"}, {"clip", {{"state", "run"}}}}),
         "needs 'state' and a 'character'"},
        {"bool compared with a word",
         withState({{"name", "C"},
                    {"clip", Clip("c", 1, 8, true)},
                    {"transitions", {{{"to", "A"}, {"conditions", {{{"param", "go"}, {"value", "yes"}}}}}}}}),
         "should be true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json j = good;
        // Merges into a fresh copy, so the fault of one case does not carry over to the next.
        j.merge_patch(c.patch);
        LogCapture log;
        Log::SetQuiet(true);
        auto controller = Controller(j, "broken.controller.json");
        Log::SetQuiet(false);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_NE(log.Lines()[0].text.find("broken.controller.json"), std::string::npos)
            << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.mustSay), std::string::npos) << log.Lines()[0].text;
        ASSERT_NE(controller, nullptr);
        EXPECT_GE(controller->FindState("A"), 0);
        EXPECT_GE(controller->FindState("B"), 0);
        // States keep the order of the file, so index 0 is A.
        EXPECT_EQ(controller->states()[0].transitions.size(), 1u) << "the good transition is kept";
    }
}

// Values of a controller replaced, one at a time, by one of each other JSON kind: whatever
// the mistake, loading reports it and never throws. One value is tried per place in the
// file's shape (array indexes left out) and kind of value found there. The documents are
// the hero's controller and one with inline frames, curves and events of every form.
TEST(AnimatorController, NoMistypedValueBreaksLoading) {
    // Read from the game's own data folder, so the test needs that file to be there and follows
    // its shape as it changes.
    auto hero = ObjectLoader::ReadJsonFile(Paths::DataDir() / "animations/hero1.controller.json");
    ASSERT_TRUE(hero.has_value());
    json inlineClip = Clip("a", 2, 8, true,
                           {{{"time", 0.1}, {"function", "Count"}, {"intArg", 1}},
                            {{"time", "end"}, {"function", "Note"}, {"stringArg", "s"}},
                            {{"frame", 1}, {"function", "Tick"}, {"floatArg", 0.5}}});
    inlineClip["pivot"] = {0.5, 0};
    inlineClip["curves"] = {
        {{"path", "A/B"},
         {"property", "color"},
         {"step", true},
         {"keys", {{0, "#ffffff"}, {0.2, {1, 0, 0, 1}}}}},
        {{"property", "scale"}, {"keys", {{{"time", 0}, {"value", 1}}, {{"time", 1}, {"value", {2, 2}}}}}}};
    // Built on the hero's controller, so its mistyped copies also go through the code that
    // resolves a base and replaces single clips.
    const json variant = {{"base", "animations/hero1.controller.json"},
                          {"spriteSet", {{"character", "hero2"}}},
                          {"clips", {{"idle", inlineClip}}}};
    const json inlineController = {
        {"parameters", {{{"name", "f"}, {"type", "float"}, {"default", 1.5}}}},
        {"defaultState", "A"},
        {"anyState", {{{"to", "A"}, {"conditions", {{{"param", "f"}, {"op", ">"}, {"value", 2}}}}}}},
        {"states", {{{"name", "A"}, {"speed", 2}, {"clip", inlineClip}}}}};
    // One value for each JSON kind, with numbers given both as an integer and as a negative
    // fraction.
    const json replacements[] = {42, -1.5, "x", json::object(), json::array(), nullptr, true};
    Log::SetQuiet(true);
    for (const json& original : {*hero, inlineController, variant}) {
        std::map<std::string, json::json_pointer> places;
        // Held in a std::function because the lambda calls itself by name.
        std::function<void(const json&, const json::json_pointer&, const std::string&)> walk =
            [&](const json& j, const json::json_pointer& at, const std::string& shape) {
                if (j.is_object())
                    for (auto it = j.begin(); it != j.end(); ++it)
                        walk(*it, at / it.key(), shape + "/" + it.key());
                else if (j.is_array())
                    for (size_t i = 0; i < j.size(); ++i) walk(j[i], at / i, shape + "/*");
                // emplace keeps the entry already there, so the first place found for a shape
                // stands. Containers are recorded too, up to the root with its empty pointer, so
                // whole arrays, objects and the document itself are also replaced.
                places.emplace(shape + ":" + j.type_name(), at);
            };
        walk(original, json::json_pointer{}, "");
        // Guards against a walk that finds next to nothing, in which case the loop below would
        // pass without testing anything.
        EXPECT_GT(places.size(), 10u);
        for (const auto& [shape, at] : places) {
            for (const json& r : replacements) {
                // A new copy each time keeps it to one mistake per load, so the message's shape
                // and value name the cause of a failure.
                json broken = original;
                broken[at] = r;
                EXPECT_NO_THROW(Controller(broken, "mistyped.json")) << shape << " := " << r.dump();
            }
        }
    }
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace ms
