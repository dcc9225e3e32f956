/*
 * Builds a small level on a headless engine and plays it through its input. Press, Release and
 * Touch only fill a queue; an engine module drains it at the start of the next frame, and the
 * router then acts on the hero. Observe turns the hero's state and the probe's recorded calls into
 * words a test can compare, and Settle brings the hero back to rest between two looks. The input
 * devices outlive the scene, so the constructor and the destructor both put them into a known
 * state.
 */
#include "input/RouterTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "input/ControllerInput.h"
#include "platform/app/Engine.h"
#include "platform/data/Prefab.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevices.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/RectTransform.h"
#include "player/Player.h"

namespace ms::test {

MS_REGISTER_COMPONENT(AbilityProbe)

namespace {

using nlohmann::json;

// The executable's input step, fed from a queue: the devices forget last frame's edges,
// hear what the test pressed, and the registered action assets report their phases.
class QueuedInput : public EngineModule {
  public:
    std::vector<std::pair<ControlPath, bool>> controls;
    int touches = 0;

    // Last frame's edges go first and the actions update last, so they see this frame's changes.
    // Controls are applied in the order queued: a press and its release with no Step between them
    // land in the same frame.
    void BeginFrame(Engine&) override {
        InputDevices& devices = Input::Devices();
        devices.BeginFrame();
        for (const auto& [control, down] : controls) devices.SetControl(control, down);
        controls.clear();
        // A tap on the screen: only the last device used changes.
        for (; touches > 0; --touches) devices.NotePointerUsed(true);
        Input::UpdateActions();
    }
};

QueuedInput* Queue(TestEngine& engine) {
    return engine.engine().FindModule<QueuedInput>();
}

GameObject* Spawn(Scene& scene, const std::string& name, const json& object, Vec2 position = {}) {
    Prefab prefab("tests/input/" + name + ".json", object);
    return Instantiate(scene, prefab, position);
}

}  // namespace

RouterTestScene::RouterTestScene(RouterSceneOptions options) {
    // The hero without a pool or sound manager reports every landing; the tests read the
    // log through captures instead.
    Log::SetQuiet(true);
    EXPECT_TRUE(Layers::Load(Paths::DataDir() / "project.json"));
    engine_.engine().AddModule(std::make_unique<QueuedInput>());
    // The devices outlive a test; the panel's tests start as a phone player, whatever
    // the test before pressed.
    Input::Devices().NotePointerUsed(true);
    // The box is 1 high and centred at y -0.5, so its top lies at -0.5 + 0.5 = 0, just below the
    // hero's start at 0.05.
    Spawn(scene(), "Floor",
          {{"name", "Floor"},
           {"layer", "Ground"},
           {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {400, 1}}}}}}}},
          {0, -0.5f});
    if (options.withPlayer) {
        auto hero = Resources::LoadPrefab("prefabs/player/Player.json");
        EXPECT_TRUE(hero) << "the hero prefab did not load";
        if (hero) {
            json root = hero->root();
            // root is a copy, so the probe joins this scene's hero and the loaded prefab stays as
            // it was.
            root["components"].insert(root["components"].begin(), json{{"type", "AbilityProbe"}});
            Spawn(scene(), "Hero", root, {0, 0.05f});
        }
    }
    if (options.withGame)
        Spawn(scene(), "GameManager", {{"name", "GameManager"}, {"components", {{{"type", "GameManager"}}}}});
    if (options.withMenu)
        Spawn(scene(), "Menu",
              {{"name", "Menu"},
               {"components", {{{"type", "MenuManager"}, {"fields", {{"Loading", {{"ref", "Loading"}}}}}}}},
               {"children", {{{"name", "Loading"}}}}});
    auto panel = Resources::LoadPrefab("prefabs/input/ControlPanel.json");
    EXPECT_TRUE(panel) << "the control panel prefab did not load";
    if (panel) Instantiate(scene(), *panel, {0, 0});

    // One frame runs over the spawned objects before the game is started; without a GameManager
    // the start is skipped.
    Step();
    if (GameManager* g = game()) g->StartGame();
    Step(10);  // the hero lands on the floor
}

RouterTestScene::~RouterTestScene() {
    InputDevices& devices = Input::Devices();
    devices.BeginFrame();
    // Released on the devices directly, because the queue is heard only in a Step and none
    // follows. held_ also lists controls the test has already released.
    for (const ControlPath& c : held_) devices.SetControl(c, false);
    // The last device is process-wide: leave it as a keyboard, as most tests expect.
    const auto key = ControlPath::Parse("<Keyboard>/f12");
    // Down and up at once leaves nothing held, and the BeginFrame after it drops both edges before
    // the next test.
    devices.SetControl(*key, true);
    devices.SetControl(*key, false);
    devices.BeginFrame();
    Log::SetQuiet(false);
}

ControllerInput& RouterTestScene::router() {
    ControllerInput* r = scene().FindObjectOfType<ControllerInput>(true);
    EXPECT_NE(r, nullptr) << "no ControllerInput in the scene";
    return *r;
}

Player* RouterTestScene::player() {
    return scene().FindObjectOfType<Player>(true);
}
AbilityProbe* RouterTestScene::abilities() {
    return scene().FindObjectOfType<AbilityProbe>(true);
}
GameManager* RouterTestScene::game() {
    return scene().FindObjectOfType<GameManager>(true);
}

void RouterTestScene::SetState(GameManager::GameState state) {
    GameManager* g = game();
    ASSERT_NE(g, nullptr);
    g->State = state;
}

void RouterTestScene::Press(const std::string& control) {
    auto path = ControlPath::Parse(control);
    ASSERT_TRUE(path) << control;
    Queue(engine_)->controls.emplace_back(*path, true);
    if (std::find(held_.begin(), held_.end(), *path) == held_.end()) held_.push_back(*path);
}

void RouterTestScene::Release(const std::string& control) {
    auto path = ControlPath::Parse(control);
    ASSERT_TRUE(path) << control;
    Queue(engine_)->controls.emplace_back(*path, false);
}

void RouterTestScene::Touch() {
    ++Queue(engine_)->touches;
}

// The hero's words describe it as it is now and come back on each call while that lasts; the
// probe's calls are taken, so they are reported once.
std::string RouterTestScene::Observe() {
    std::vector<std::string> words;
    if (Player* p = player()) {
        if (p->input.x > 0) words.push_back("move right");
        if (p->input.x < 0) words.push_back("move left");
        if (p->input.y < 0) words.push_back("down");
        // Both bounds are strict: a speed of exactly minJumpVelocity + 0.5 is still "rising", and
        // 1 or less gives no word.
        if (p->velocity.y > p->minJumpVelocity + 0.5f)
            words.push_back("rising fast");
        else if (p->velocity.y > 1)
            words.push_back("rising");
        if (p->isUsingShield) words.push_back("shield");
        if (p->isDogging()) words.push_back("dash");
    }
    if (AbilityProbe* a = abilities())
        for (const std::string& c : a->Take()) words.push_back(c);
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

// Direction, dash, shield and speed are cleared before the wait for the ground, which lasts at
// most 120 frames. A hero already grounded costs no frame, and queued controls then stay queued
// until the next Step.
void RouterTestScene::Settle() {
    router().StopMove(ControllerInput::kStopForced);
    Player* p = player();
    ASSERT_NE(p, nullptr);
    p->StopDogge();
    p->isUsingShield = false;
    p->velocity = {0, 0};
    for (int i = 0; i < 120 && !p->isGrounded(); ++i) Step();
    EXPECT_TRUE(p->isGrounded()) << "the hero did not land";
    p->velocity = {0, 0};
    // Taken last, so requests made during the landing frames are dropped as well.
    if (AbilityProbe* a = abilities()) a->Take();
}

GameObject* RouterTestScene::PanelObject(const std::string& panelPath) {
    GameObject* root = scene().Find("ControlPanel");
    EXPECT_NE(root, nullptr) << "no control panel in the scene";
    Transform* t = root ? root->transform().Find(panelPath) : nullptr;
    EXPECT_NE(t, nullptr) << "no panel element " << panelPath;
    return t ? &t->gameObject() : nullptr;
}

Vec2 RouterTestScene::Centre(const std::string& panelPath) {
    GameObject* o = PanelObject(panelPath);
    RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    EXPECT_NE(rt, nullptr) << panelPath << " has no RectTransform";
    // The failure is already recorded; a default point lets the test run on.
    if (!rt) return {};
    const DrawRect r = rt->CanvasRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace ms::test
