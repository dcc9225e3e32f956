/*
 * Runs coroutines on a component and checks when they resume, what stops them and whether their
 * memory is used again. The component's routines append to an event list around their waits, and
 * the tests step the engine by whole frames and look at that list. Time scale, deactivation and
 * destruction are changed between steps to see which waits go on and which end for good. The
 * scene's routine registry is asked directly whether a routine still runs and how many are left.
 */
#include <gtest/gtest.h>

#include "platform/routine/RoutineFramePool.h"
#include "platform/scene/Reflect.h"
#include "platform/time/Time.h"
#include "support/TestEngine.h"

namespace ms {

class Ticker : public Component {
    MS_COMPONENT(Ticker, Component)
  public:
    std::vector<std::string> events;

    Routine Scaled(float seconds) {
        events.push_back("scaled-start");
        co_await WaitForSeconds{seconds};
        events.push_back("scaled-end");
    }
    Routine Realtime(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        events.push_back("realtime-end");
    }
    // Awaiting another routine holds this one until the child has run to its end, not just to its
    // first wait.
    Routine Parent() {
        events.push_back("parent-start");
        co_await Scaled(0.1f);
        events.push_back("parent-end");
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            events.push_back("frame" + std::to_string(Time::frameCount()));
        }
    }
    // Takes a pointer because the test changes the flag after the routine has started; the flag
    // must outlive the routine.
    Routine Until(bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        events.push_back("until-end");
    }
    // Deactivates its own object from inside: the routine must end there and never resume.
    Routine SelfStop() {
        co_await NextFrame{};
        // Deactivation does not cut off the code that is running: the next line still executes,
        // and the routine ends at its following wait.
        gameObject().SetActive(false);
        events.push_back("after-deactivate-in-same-run");
        co_await NextFrame{};
        events.push_back("never");
    }
};
MS_REGISTER_COMPONENT(Ticker)

namespace {

struct RoutineTest : ::testing::Test {
    test::TestEngine engine;
    // Initialised from engine, so it must stay declared after it.
    Ticker* t = engine.scene().CreateGameObject("t")->AddComponent<Ticker>();
    bool Has(const std::string& e) const {
        return std::find(t->events.begin(), t->events.end(), e) != t->events.end();
    }
};

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroButRealtimeRunsOn) {
    t->StartRoutine(t->Scaled(0.5f));
    t->StartRoutine(t->Realtime(0.5f));
    EXPECT_TRUE(Has("scaled-start")) << "a routine runs up to its first wait at once";
    Time::SetTimeScale(0);
    // Sixty frames are one second, well past the 0.5 s wait, yet at scale 0 none of it counts for
    // the scaled routine.
    engine.Step(60);
    EXPECT_TRUE(Has("realtime-end"));
    EXPECT_FALSE(Has("scaled-end"));
    Time::SetTimeScale(1);
    // 29 frames give 0.483 s of scaled time, just short of 0.5; two more give 0.517.
    engine.Step(29);
    EXPECT_FALSE(Has("scaled-end"));
    engine.Step(2);
    EXPECT_TRUE(Has("scaled-end"));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAndAParentWaitsForItsChild) {
    engine.Step();  // frame 1
    t->StartRoutine(t->Frames(2));
    t->StartRoutine(t->Parent());
    engine.Step(3);
    // Frames was started first but writes nothing before its first wait, so the parent's line
    // leads the list.
    EXPECT_EQ(t->events[0], "parent-start");
    EXPECT_TRUE(Has("frame2"));
    EXPECT_TRUE(Has("frame3"));
    // Started in frame 1, the two waits end in frames 2 and 3, after which the routine is
    // finished.
    EXPECT_FALSE(Has("frame4"));
    // Three frames are 0.05 s of the child's 0.1 s; the six below bring it to 0.15 s.
    EXPECT_FALSE(Has("parent-end"));
    engine.Step(6);
    EXPECT_TRUE(Has("scaled-end"));
    EXPECT_TRUE(Has("parent-end"));
    auto end = std::find(t->events.begin(), t->events.end(), "scaled-end");
    auto parentEnd = std::find(t->events.begin(), t->events.end(), "parent-end");
    EXPECT_LT(end, parentEnd);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGoodEvenFromInside) {
    bool flag = false;
    t->StartRoutine(t->Until(&flag));
    t->StartRoutine(t->SelfStop());
    engine.Step(2);
    EXPECT_TRUE(Has("after-deactivate-in-same-run"));
    t->gameObject().SetActive(true);
    // The flag turns true once the object is active again, so a routine that had merely been
    // paused would now write its line.
    flag = true;
    engine.Step(5);
    EXPECT_FALSE(Has("never"));
    EXPECT_FALSE(Has("until-end")) << "a routine stopped by deactivation does not come back";
    EXPECT_EQ(engine.scene().routines().Count(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutinesAndStopRoutineEndsOne) {
    // Ten seconds is far longer than this test runs, so neither routine can end by itself and hide
    // a missing stop.
    RoutineHandle a = t->StartRoutine(t->Scaled(10));
    RoutineHandle b = t->StartRoutine(t->Scaled(10));
    EXPECT_TRUE(engine.scene().routines().IsRunning(a));
    t->StopRoutine(a);
    EXPECT_FALSE(engine.scene().routines().IsRunning(a));
    EXPECT_TRUE(engine.scene().routines().IsRunning(b));
    engine.scene().Destroy(&t->gameObject());
    // Destruction waits for the end of the frame, so b is checked after a step.
    engine.Step();
    EXPECT_FALSE(engine.scene().routines().IsRunning(b));
    EXPECT_EQ(engine.scene().routines().Count(), 0u);
}

}  // namespace
}  // namespace ms

namespace ms {
namespace {

// A finished routine's frame waits on the pool and the next routine of its size takes it
// back; pooling is off in sanitizer builds, where every frame is the heap's.
TEST_F(RoutineTest, FinishedFramesAreReusedByTheNextRoutines) {
    t->StartRoutine(t->Frames(1));
    engine.Step();
    engine.Step();
    // Taken after one routine has finished, so its frame is already counted as spare before the
    // rounds start.
    const std::size_t spare = RoutineFramePool::SpareFrames();
    for (int round = 0; round < 20; ++round) {
        t->StartRoutine(t->Frames(1));
        engine.Step();
        engine.Step();
    }
    // Had a round needed a new frame, that frame would join the pool at its end and raise the
    // count.
    EXPECT_EQ(RoutineFramePool::SpareFrames(), spare) << "twenty more routines took no new frames";
    EXPECT_EQ(t->events.size(), 21u) << "each ran to its end";
}

}  // namespace
}  // namespace ms
