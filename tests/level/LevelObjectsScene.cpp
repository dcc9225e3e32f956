/*
 * Builds a small playable level in code and gives tests the means to drive it. The constructor
 * loads the layer names, creates the camera, sound, effect pool and floor, then the hero with its
 * probe and the game controller, and steps once before play starts. The probe turns requests made
 * of the player into text, which tests compare word for word. Run and RunUntil turn seconds into
 * frames at 60 a second and advance the engine through Step.
 */
#include "level/LevelObjectsScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "audio/SoundManager.h"
#include "core/FloatingTextManager.h"
#include "core/GameManager.h"
#include "core/SpawnSystemHelper.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioDevice.h"
#include "platform/data/ObjectLoader.h"
#include "platform/data/Prefab.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/resources/Paths.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"

namespace ms::test {

MS_REGISTER_COMPONENT(LevelPlayerProbe)

namespace {
// Stream output drops trailing zeros, so 1.5 gives "1.5" and 10 gives "10"; std::to_string would
// give "1.500000" and the exact texts expected by the tests would no longer match.
std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

void LevelPlayerProbe::GiveHealth(int hearthToGive, GameObject* instigator) {
    calls.push_back("GiveHealth(" + std::to_string(hearthToGive) + (instigator ? "" : ",null") + ")");
}

void LevelPlayerProbe::SpeedBoost(float Xspeed, float time, bool allowEffect) {
    calls.push_back("SpeedBoost(" + Num(Xspeed) + "," + Num(time) + "," + (allowEffect ? "1" : "0") + ")");
}

// Only the target's name and the time are recorded and the hero is not moved here, so a test has
// to look at the recorded call, not at a new position.
void LevelPlayerProbe::Teleport(GameObject& newPos, float timer) {
    calls.push_back("Teleport(" + newPos.name() + "," + Num(timer) + ")");
}

void LevelPlayerProbe::SkillHidingEnd() {
    calls.push_back("SkillHidingEnd");
    gameObject().SetActive(true);
}

LevelObjectsScene::LevelObjectsScene(Options options) {
    // The layers must be loaded before the NameToLayer and GetMask calls below look names up.
    // EXPECT is used because the ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(Layers::Load(Paths::DataDir() / "project.json"));
    Scene& s = scene();
    GameObject* camera = s.CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    s.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
    auto* pool = s.CreateGameObject("Pool")->AddComponent<SpawnSystemHelper>();
    for (const char* effect : {"prefabs/core/CoinSparkle.json", "prefabs/core/JumpEffect.json",
                               "prefabs/core/LandingEffect.json", "prefabs/core/HitSplash.json",
                               "prefabs/core/RespawnEffect.json", "prefabs/core/FloatingText.json"}) {
        pool->objectsToPreload.push_back(PrefabRef{Resources::LoadPrefab(effect), {}});
        // Filled in step with objectsToPreload, so entry i here belongs to prefab i there.
        pool->objectsToPreloadTimes.push_back(3);
    }
    // Takes the last prefab of the list, so FloatingText.json must stay at its end.
    s.CreateGameObject("FloatingTextManager")->AddComponent<FloatingTextManager>()->FloatingText =
        pool->objectsToPreload.back();
    Ground({0, -0.5f}, {80, 1});
    if (options.withPlayer) {
        auto hero = Resources::LoadPrefab("prefabs/player/Player.json");
        EXPECT_TRUE(hero) << "the hero prefab did not load";
        if (hero) {
            // The probe comes before the hero's own component, so the level objects' requests
            // for "the first ILevelPlayer" reach the probe.
            nlohmann::json root = hero->root();
            // The root edited here is a separate copy, so the loaded prefab keeps its own
            // component list.
            auto& components = root["components"];
            components.insert(components.begin(), nlohmann::json{{"type", "LevelPlayerProbe"}});
            GameObject* o = Instantiate(s, Prefab(hero->path(), std::move(root)), {0, 0});
            player_ = o->GetComponent<Player>();
            probe_ = o->GetComponent<LevelPlayerProbe>();
        }
    }
    GameManager* g = s.CreateGameObject("GameManager")->AddComponent<GameManager>();
    g->playerLayer = Layers::GetMask({"Player"});
    g->enemyLayer = Layers::GetMask({"Enemies"});
    g->groundLayer = Layers::GetMask({"Ground", "Platform"});
    game_ = g;
    Step();
    // With startPlay off, a test can place its objects first and call StartGame itself.
    if (options.startPlay) g->StartGame();
}

GameManager& LevelObjectsScene::game() {
    return *game_.Get();
}
Player* LevelObjectsScene::player() {
    return player_.Get();
}
LevelPlayerProbe* LevelObjectsScene::probe() {
    return probe_.Get();
}

void LevelObjectsScene::Run(float seconds) {
    // Rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20.
    Step(static_cast<int>(std::lround(seconds * 60.f)));
}

bool LevelObjectsScene::RunUntil(const std::function<bool()>& done, float seconds) {
    // The condition is tested before each step and once more after the last, so one that already
    // holds costs no frame and one met on the final frame still counts.
    for (int f = 0; f < static_cast<int>(std::lround(seconds * 60.f)); ++f) {
        if (done()) return true;
        Step();
    }
    return done();
}

void LevelObjectsScene::PlacePlayer(Vec2 feet) {
    Player* p = player();
    // A failed ASSERT_NE leaves only this function; the calling test goes on.
    ASSERT_NE(p, nullptr);
    p->StopMove();
    p->velocity = {0, 0};
    p->transform().SetPosition(feet);
}

// A prefab that does not load is recorded as a test failure and gives null.
GameObject* LevelObjectsScene::Spawn(const std::string& prefab, Vec2 at, const nlohmann::json& overrides) {
    auto asset = Resources::LoadPrefab("prefabs/level/" + prefab + ".json");
    EXPECT_TRUE(asset) << "no prefab " << prefab;
    if (!asset) return nullptr;
    if (overrides.is_null() || overrides.empty()) return Instantiate(scene(), *asset, at);
    // Placed as a level places it: the prefab with its overrides, built in one batch.
    nlohmann::json entry = {{"prefab", asset->path()}, {"position", {at.x, at.y}}, {"overrides", overrides}};
    Scene& s = scene();
    s.BeginBatch();
    GameObject* o = ObjectLoader::BuildTree(s, entry, "test placement of " + prefab, nullptr);
    s.EndBatch();
    return o;
}

int LevelObjectsScene::PlayingVoices() {
    return Audio::Device().busyChannels();
}

GameObject* LevelObjectsScene::Ground(Vec2 center, Vec2 size) {
    GameObject* o = scene().CreateGameObject("Ground");
    o->SetLayer(Layers::NameToLayer("Ground"));
    o->transform().SetPosition(center);
    // The size is the full extent about the centre: {0, -0.5} with {80, 1} covers y from -1 to 0.
    o->AddComponent<BoxCollider2D>()->size = size;
    return o;
}

}  // namespace ms::test
