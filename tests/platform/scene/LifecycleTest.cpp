/*
 * Checks the order in which components receive their hooks, by letting a recording component write
 * them into a journal and comparing that with the expected lines. A test creates recorders, steps
 * the engine some frames and takes the journal, which also empties it for the next check.
 * Activation, destruction, creation in mid frame, delayed and by-name calls and copying are tested
 * this way, partly with handles that show whether an object is still alive. The journal is reached
 * through a static pointer that the fixture sets before a test and clears after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/Prefab.h"
#include "platform/scene/Reflect.h"
#include "platform/time/Time.h"
#include "support/TestEngine.h"

namespace ms {

// Writes every hook it receives into a shared journal as "name:Hook".
class Recorder : public Component {
    MS_COMPONENT(Recorder, Component)
  public:
    // Null outside a test, in which case hooks are dropped.
    static std::vector<std::string>* journal;
    std::string label = "r";
    // What to do in Update on the first frame: spawn a child recorder, destroy self, ...
    std::function<void(Recorder&)> onFirstUpdate;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // The exchange empties the member before the call, so the action runs once, and the
        // callable lives in a temporary even if the action changes this component.
        if (onFirstUpdate) std::exchange(onFirstUpdate, {})(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }
    void PingWith(int n) { Note("Ping" + std::to_string(n)); }
    // The label is reflected so that a copy receives it, and the methods so that Invoke and
    // SendMessage find them by name.
    static void Reflect(TypeBuilder<Recorder>& t) {
        t.Field("label", &Recorder::label);
        t.Method("Ping", &Recorder::Ping).Method("PingWith", &Recorder::PingWith);
    }

  private:
    void Note(const std::string& hook) {
        if (journal) journal->push_back(label + ":" + hook);
    }
};
std::vector<std::string>* Recorder::journal = nullptr;
MS_REGISTER_COMPONENT(Recorder)

namespace {

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { Recorder::journal = &journal; }
    // The engine member is destroyed after TearDown, so hooks it still sends must find no journal.
    void TearDown() override { Recorder::journal = nullptr; }

    Recorder* Make(const std::string& label, Transform* parent = nullptr) {
        GameObject* o = engine.scene().CreateGameObject(label, parent);
        auto* r = o->AddComponent<Recorder>();
        r->label = label;  // set after Awake/OnEnable already ran with the default label
        return r;
    }
    // Returns the lines since the last call and leaves the journal empty, so each expectation
    // covers one stretch of the test.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
    test::TestEngine engine;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, HooksComeInFrameOrder) {
    Make("a");
    // AddComponent runs both hooks at once, before Make sets the label, hence the default "r";
    // Start waits for the first frame.
    EXPECT_EQ(Take(), (Lines{"r:Awake", "r:OnEnable"}));
    engine.Step();
    EXPECT_EQ(Take(), (Lines{"a:Start", "a:Update", "a:LateUpdate"}));
    engine.Step();
    EXPECT_EQ(Take(), (Lines{"a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationAndDestroyTable) {
    struct Case {
        const char* what;
        std::function<void(GameObject& parent, GameObject& child)> act;
        Lines expected;
    };
    // The lists hold what the act causes at once, followed by one frame. Disabling therefore puts
    // OnDisable ahead of the other object's Update, while a destroyed pair still gets its full
    // frame. At the end of that frame both objects are disabled before either gets OnDestroy.
    const std::vector<Case> cases = {
        {"deactivating the parent turns the child off too",
         [](GameObject& p, GameObject&) { p.SetActive(false); },
         {"p:OnDisable", "c:OnDisable"}},
        {"a disabled component gets no updates but stays awake",
         [](GameObject&, GameObject& c) { c.GetComponent<Recorder>()->SetEnabled(false); },
         {"c:OnDisable", "p:Update", "p:LateUpdate"}},
        {"destroy is deferred to the end of the frame, children go with the parent",
         [](GameObject& p, GameObject&) { p.scene().Destroy(&p); },
         {"p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate", "p:OnDisable", "c:OnDisable", "p:OnDestroy",
          "c:OnDestroy"}},
        {"re-parenting under an inactive object deactivates",
         [](GameObject& p, GameObject& c) {
             GameObject* off = p.scene().CreateGameObject("off");
             off->SetActive(false);
             c.transform().SetParent(&off->transform());
         },
         {"c:OnDisable", "p:Update", "p:LateUpdate"}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        // Each case gets its own engine, so objects moved or destroyed by one case cannot add
        // lines to the next.
        test::TestEngine local;
        Recorder* p = nullptr;
        {
            GameObject* po = local.scene().CreateGameObject("p");
            p = po->AddComponent<Recorder>();
            p->label = "p";
            GameObject* co = local.scene().CreateGameObject("c", &po->transform());
            co->AddComponent<Recorder>()->label = "c";
        }
        local.Step();
        // Drops the waking and first-frame lines, leaving the act and the frame after it.
        Take();
        GameObject& parent = p->gameObject();
        GameObject& child = parent.transform().GetChild(0)->gameObject();
        tc.act(parent, child);
        // Runs one frame after the act, unless the act already stopped everything.
        local.Step();
        EXPECT_EQ(Take(), tc.expected);
    }
}

TEST_F(LifecycleTest, ComponentMadeMidFrameStartsBeforeItsFirstUpdate) {
    Recorder* a = Make("a");
    a->onFirstUpdate = [this](Recorder&) { Make("b"); };
    Take();
    engine.Step();
    // b wakes inside a's Update, so its lines fall between a's Update and LateUpdate, but it gets
    // neither Update nor LateUpdate in this frame.
    EXPECT_EQ(Take(), (Lines{"a:Start", "a:Update", "r:Awake", "r:OnEnable", "a:LateUpdate"}));
    engine.Step();
    // b's Start comes even before a's Update: pending starts run ahead of the frame's updates.
    EXPECT_EQ(Take(), (Lines{"b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectDestroyedOnItsFirstFrameNeverUpdatesAgainAndHandlesEmpty) {
    Recorder* a = Make("a");
    Handle<Recorder> handle = a;
    Handle<GameObject> object = &a->gameObject();
    a->onFirstUpdate = [](Recorder& self) { self.scene().Destroy(&self.gameObject()); };
    engine.Step();
    // The handles are already empty after the frame in which the object destroyed itself, since
    // destruction happens at the end of that frame.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(object);
    EXPECT_EQ(handle.Get(), nullptr);
    Take();
    engine.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyAfterADelayUsesScaledTime) {
    Recorder* a = Make("a");
    Handle<Recorder> h = a;
    engine.scene().Destroy(&a->gameObject(), 0.5f);
    // At 1/60 s a frame, 0.5 s is 30 frames. After 29 the object must still live; the two run
    // after the pause make 31, so rounding cannot decide the result.
    engine.Step(29);
    EXPECT_TRUE(h);
    Time::SetTimeScale(0);
    engine.Step(100);
    EXPECT_TRUE(h) << "paused time must not run the delay down";
    Time::SetTimeScale(1);
    engine.Step(2);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, ScheduledAndByNameCalls) {
    Recorder* a = Make("a");
    Take();
    a->Invoke("Ping", 0.1f);
    // Called by name without an argument, PingWith receives 0 and so writes "Ping0".
    a->InvokeRepeating("PingWith", 0.f, 0.5f);
    engine.Step(7);  // 0.1166 s
    Lines l = Take();
    // The count compares whole lines, so "a:Ping0" is not counted as "a:Ping".
    EXPECT_EQ(std::count(l.begin(), l.end(), "a:Ping"), 1);
    EXPECT_EQ(std::count(l.begin(), l.end(), "a:Ping0"), 1);
    engine.Step(30);
    l = Take();
    // 37 frames are about 0.617 s. The repeating call ran at once, before the last Take, and again
    // at 0.5 s; the next is due at 1 s.
    EXPECT_EQ(std::count(l.begin(), l.end(), "a:Ping0"), 1);
    EXPECT_TRUE(a->IsInvoking("PingWith"));
    a->CancelInvoke("PingWith");
    EXPECT_FALSE(a->IsInvoking("PingWith"));
    // Another 60 frames reach about 1.6 s, past the calls at 1 s and 1.5 s that the cancel must
    // have prevented.
    engine.Step(60);
    l = Take();
    EXPECT_EQ(std::count(l.begin(), l.end(), "a:Ping0"), 0);

    // By name to every component of an object; a missing receiver is no error.
    GameObject& o = a->gameObject();
    o.AddComponent<Recorder>()->label = "a2";
    Take();
    // The result is the number of components that received the message, and 0 when there is none.
    EXPECT_EQ(o.SendMessage("PingWith", 7), 2);
    EXPECT_EQ(o.SendMessage("NobodyHasThis"), 0);
    EXPECT_EQ(Take(), (Lines{"a:Ping7", "a2:Ping7"}));
}

TEST_F(LifecycleTest, CopyOfALiveObjectKeepsFieldValuesAndRemapsInnerReferences) {
    Recorder* a = Make("root");
    a->label = "changed";
    GameObject* child = engine.scene().CreateGameObject("child", &a->transform());
    // The child carries no recorder, so the copy adds just one pair of waking lines to the
    // journal.
    child->transform().SetLocalPosition({1, 2});
    Take();
    GameObject* copy = Instantiate(a->gameObject(), {10, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Recorder>()->label, "changed");
    // The copy's Awake ran with its copied value: fields are in place before waking.
    EXPECT_EQ(Take(), (Lines{"changed:Awake", "changed:OnEnable"}));
    ASSERT_EQ(copy->transform().childCount(), 1u);
    // The child keeps its local position (1, 2) under the copy placed at (10, 0), which gives (11,
    // 2) in the world.
    EXPECT_EQ(copy->transform().GetChild(0)->position(), (Vec2{11, 2}));
    EXPECT_NE(copy->GetInstanceID(), a->gameObject().GetInstanceID());
}

}  // namespace
}  // namespace ms
