#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "camera/CameraFollow.h"
#include "core/GameManager.h"
#include "enemies/AutoSpawn.h"
#include "enemies/EnemyScene.h"
#include "enemies/EnemySpawnItem.h"
#include "enemies/GroupEnemySystem.h"
#include "enemies/GroupEnemySystemUI.h"
#include "enemies/MonsterTriggerHelper.h"
#include "level/ItemType.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

using test::EnemyScene;
using test::ProbeEnemy;
using test::Template;
using Mode = GroupEnemySystem::SHOWENEMYTYPE;

// Counts the wake-up messages a member receives by name.
class WakeProbe : public Component {
    MS_COMPONENT(WakeProbe, Component)
  public:
    int plays = 0;
    int iplays = 0;
    void Play() { ++plays; }
    void IPlay() { ++iplays; }
    static void Reflect(TypeBuilder<WakeProbe>& t) {
        t.Method("Play", &WakeProbe::Play);
        t.Method("IPlay", &WakeProbe::IPlay);
    }
};
MS_REGISTER_COMPONENT(WakeProbe)

// A trigger area 1 wide and 4 high standing at (x, 0), where the hero can walk into it.
GameObject* TriggerAt(EnemyScene& level, const char* name, float x) {
    GameObject* o = level.scene().CreateGameObject(name);
    o->SetLayer(Layers::NameToLayer("Trigger"));
    o->transform().SetPosition({x, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {1, 4};
    box->offset = {0, 2};
    return o;
}

// An ambush level: the hero at the origin, a follow camera, the banners, and an area at
// x = 5 whose camera look point stands at x = 12.
struct Ambush {
    EnemyScene level;
    GroupEnemySystem* area = nullptr;
    GroupEnemySystemUI* ui = nullptr;
    CameraFollow* camera = nullptr;

    explicit Ambush(Mode mode) {
        camera = level.scene().Find("Main Camera")->AddComponent<CameraFollow>();
        GameObject* hud = level.scene().CreateGameObject("Banners");
        ui = hud->AddComponent<GroupEnemySystemUI>();
        ui->warning = level.scene().CreateGameObject("Warning", &hud->transform());
        ui->clean = level.scene().CreateGameObject("Clean", &hud->transform());
        GameObject* look = level.scene().CreateGameObject("Look");
        look->transform().SetPosition({12, 2});
        GameObject* o = TriggerAt(level, "Area", 5);
        area = o->AddComponent<GroupEnemySystem>();
        area->showEnemyType = mode;
        area->targetCameraLook = look;
        area->soundWarning = AudioClipRef{"sound/sfx/ambush_warning_loop.wav"};
    }
    // A group of `n` enemies standing beyond the area.
    void AddGroup(int n) {
        GroupEnemySystem::GroupMiniEnemy group;
        for (int i = 0; i < n; ++i) {
            const float x = 8.f + static_cast<float>(area->EnemyGroup.size()) * 3 + static_cast<float>(i);
            ProbeEnemy* e = level.AddEnemy({x, 0}, "Member");
            e->health = 10;
            group.miniGroup.emplace_back(&e->gameObject());
        }
        area->EnemyGroup.push_back(group);
    }
    const std::vector<Handle<GameObject>>& Members(int group) const {
        return area->EnemyGroup[static_cast<size_t>(group - 1)].miniGroup;
    }
    // Every member of the group active (true) or every one hidden (false).
    bool Shown(int group, bool shown) const {
        for (const auto& h : Members(group))
            if (h.Get()->activeInHierarchy() != shown) return false;
        return true;
    }
    bool Awake(int group) const {
        for (const auto& h : Members(group))
            if (!h.Get()->activeInHierarchy() || !h.Get()->GetComponent<ProbeEnemy>()->enabled())
                return false;
        return true;
    }
    bool Frozen(int group) const {
        for (const auto& h : Members(group))
            if (h.Get()->GetComponent<ProbeEnemy>()->enabled()) return false;
        return true;
    }
    // Kills the first member by a hit (its body stays on the ground) and destroys the rest.
    void Beat(int group) {
        bool first = true;
        for (const auto& h : Members(group)) {
            if (first)
                h.Get()->GetComponent<ProbeEnemy>()->TakeDamage(1000, Vec2{0, 0}, nullptr, Vec2{0, 0});
            else
                level.scene().Destroy(h.Get());
            first = false;
        }
    }
    bool HasKey() { return level.game().isHasKey(); }
    // Walks the hero into the area and waits out the camera's look.
    void SetOff() {
        level.PlacePlayer({5, 0});
        ASSERT_TRUE(level.RunUntil([this] { return area->isCameraLooking; }, 0.5f)) << "the area is set off";
        EXPECT_FALSE(level.player()->isPlaying()) << "the hero is held while the camera looks";
        EXPECT_FALSE(camera->isFollowing());
        EXPECT_TRUE(ui->warning.Get()->activeSelf());
        EXPECT_TRUE(area->gameObject().GetComponent<AudioSource>()->isPlaying()) << "the warning loops";
        ASSERT_TRUE(level.RunUntil([this] { return !area->isCameraLooking; }, 2)) << "the look ends";
        level.Step();
        EXPECT_TRUE(level.player()->isPlaying()) << "the hero is let go";
        EXPECT_TRUE(camera->isFollowing());
        EXPECT_FALSE(ui->warning.Get()->activeSelf());
        EXPECT_FALSE(area->gameObject().GetComponent<AudioSource>()->isPlaying());
    }
};

// The waves of an area come in the order asked (OneByOne: group after group, each when
// the one before is beaten, a beaten enemy's body left lying counting as beaten; ShowAll:
// every group at once), and the key comes with the last enemy, not before.
TEST(GroupEnemySystem, WavesComeInOrderAndTheLastEnemyGivesTheKey) {
    struct Case {
        Mode mode;
        std::vector<int> order;
        std::vector<bool> shownBefore;        // per group, before the hero arrives
        std::vector<std::vector<int>> waves;  // groups awake together, beaten in turn
    };
    const Case cases[] = {
        {Mode::OneByOne, {2, 1, 3}, {false, true, false}, {{2}, {1}, {3}}},
        {Mode::ShowAll, {1, 2, 3}, {true, true, true}, {{1, 2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode == Mode::OneByOne ? "OneByOne" : "ShowAll");
        Ambush a(c.mode);
        a.AddGroup(2);
        a.AddGroup(1);
        a.AddGroup(2);
        a.area->showOrderGroup = c.order;
        a.level.Step(3);
        for (int g = 1; g <= 3; ++g) {
            EXPECT_TRUE(a.Shown(g, c.shownBefore[static_cast<size_t>(g - 1)])) << "group " << g;
            EXPECT_TRUE(a.Frozen(g)) << "group " << g;
        }
        EXPECT_FALSE(a.ui->warning.Get()->activeSelf());
        a.SetOff();
        std::set<int> beaten;
        for (size_t w = 0; w < c.waves.size(); ++w) {
            SCOPED_TRACE(testing::Message() << "wave " << w + 1);
            const auto& wave = c.waves[w];
            ASSERT_TRUE(a.level.RunUntil(
                [&] {
                    for (int g : wave)
                        if (!a.Awake(g)) return false;
                    return true;
                },
                1));
            for (int g = 1; g <= 3; ++g)
                if (!beaten.count(g) && std::find(wave.begin(), wave.end(), g) == wave.end())
                    EXPECT_TRUE(a.Shown(g, false)) << "group " << g << " waits hidden";
            EXPECT_FALSE(a.HasKey());
            for (int g : wave) {
                a.Beat(g);
                beaten.insert(g);
            }
            a.level.Run(0.3f);
        }
        EXPECT_TRUE(a.area->isFinishUse);
        EXPECT_TRUE(a.HasKey());
        EXPECT_TRUE(a.ui->clean.Get()->activeSelf());
        a.level.Run(GroupEnemySystemUI::kCleanTime + 0.1f);
        EXPECT_FALSE(a.ui->clean.Get()->activeSelf()) << "the cleared banner goes after 2 s";
    }
}

// A wave of OneByOne comes alive one behaviour component per frame, and with sendMessage
// each member hears "Play" and "IPlay" once per behaviour component it has.
TEST(GroupEnemySystem, AWaveComesAliveOneBehaviourPerFrameWithItsWakeUpMessages) {
    Ambush a(Mode::OneByOne);
    GameObject* member = a.level.scene().CreateGameObject("Spawner");
    std::vector<WakeProbe*> probes;
    for (int i = 0; i < 3; ++i) probes.push_back(member->AddComponent<WakeProbe>());
    a.area->EnemyGroup.push_back({{member}});
    a.area->showOrderGroup = {1};
    a.area->sendMessage = true;
    a.level.Step(3);
    for (WakeProbe* p : probes) EXPECT_FALSE(p->enabled());
    a.SetOff();
    std::vector<int> awake;
    for (int frame = 0; frame < 6; ++frame) {
        int on = 0;
        for (WakeProbe* p : probes) on += p->enabled() ? 1 : 0;
        awake.push_back(on);
        a.level.Step();
    }
    EXPECT_TRUE(std::is_sorted(awake.begin(), awake.end()));
    for (size_t i = 1; i < awake.size(); ++i) EXPECT_LE(awake[i] - awake[i - 1], 1) << "one per frame";
    EXPECT_EQ(awake.back(), 3);
    for (WakeProbe* p : probes) {
        EXPECT_EQ(p->plays, 3);
        EXPECT_EQ(p->iplays, 3);
    }
}

// The edges of an area: a ShowAll area whose members are gone before the hero comes
// clears right after the look; a NOKEY area clears without the key; a wave order naming a
// group that does not exist logs its error and never clears; entering again does nothing.
TEST(GroupEnemySystem, EdgesOfAnArea) {
    {
        Ambush a(Mode::ShowAll);
        a.AddGroup(1);
        a.area->showOrderGroup = {1};
        a.level.Step(3);
        a.Beat(1);
        a.SetOff();  // its last step is the first frame after the look
        EXPECT_TRUE(a.area->isFinishUse);
        EXPECT_TRUE(a.HasKey());
    }
    {
        Ambush a(Mode::ShowAll);
        a.AddGroup(1);
        a.area->showOrderGroup = {1};
        a.area->getKeyType = GroupEnemySystem::GETKEYTYPE::NOKEY;
        a.level.Step(3);
        a.SetOff();
        a.Beat(1);
        a.level.Run(0.2f);
        EXPECT_TRUE(a.area->isFinishUse);
        EXPECT_TRUE(a.ui->clean.Get()->activeSelf());
        EXPECT_FALSE(a.HasKey());
        a.level.PlacePlayer({0, 0});
        a.level.Step(2);
        a.level.PlacePlayer({5, 0});
        a.level.Run(0.3f);
        EXPECT_FALSE(a.area->isCameraLooking) << "a second visit does nothing";
    }
    {
        LogCapture log;
        Ambush a(Mode::OneByOne);
        a.AddGroup(1);
        a.AddGroup(1);
        a.area->showOrderGroup = {1, 5};
        a.level.Step(3);
        a.SetOff();
        a.Beat(1);
        a.level.Run(0.5f);
        EXPECT_TRUE(a.Shown(2, false));
        EXPECT_FALSE(a.area->isFinishUse);
        EXPECT_FALSE(a.HasKey());
        EXPECT_EQ(log.CountContaining("WRONG SET ORDER, MUST LOWER THAN OR EQUAL ENEMY GROUP NUMBER"), 1);
    }
}

// A spawner's chain stops at maxItemsSpawned (one spawn a chain when it is 0 or less),
// each Play after that makes exactly one more, and a spawn made while the level is not in
// play is the last of its chain.
TEST(AutoSpawn, ChainsStopAtTheirLimits) {
    struct Case {
        int max;
        bool playing;
        int afterChain;     // spawns of the first chain
        int afterTwoPlays;  // and after two more Play calls
    };
    const Case cases[] = {{3, true, 3, 5}, {0, true, 1, 3}, {-2, true, 1, 3}, {3, false, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.max << (c.playing ? "" : ", not in play"));
        EnemyScene level;
        if (!c.playing) level.game().State = GameManager::GameState::Dead;
        GameObject* o = level.scene().CreateGameObject("Spawner");
        o->transform().SetPosition({20, 3});
        auto* spawner = o->AddComponent<AutoSpawn>();
        spawner->SpawnObjects = {Template("prefabs/level/Coin.json")};
        spawner->maxItemsSpawned = c.max;
        spawner->autoSpawn = true;
        spawner->TimeMin = 0.1f;
        spawner->TimeMax = 0.2f;
        level.Run(2);
        EXPECT_EQ(level.Count("Coin"), c.afterChain);
        spawner->Play();
        spawner->Play();
        level.Run(2);
        EXPECT_EQ(level.Count("Coin"), c.afterTwoPlays);
        EXPECT_EQ(spawner->counter, c.afterTwoPlays);
    }
}

// The loot: chance rolls drop about chanceSpawn of the time under a set seed (and the same
// loot for the same seed), forced drops always come, a drop is thrown with spawnForce from
// the drop point, and with both switches off nothing drops.
TEST(EnemySpawnItem, ChanceAndForcedDrops) {
    struct Case {
        bool useSpawn, useForce;
        float chance;
        int rolls;
        bool forceObj;
        int coinsMin, coinsMax, hearts, effects;
    };
    const Case cases[] = {
        {true, false, 0.3f, 400, false, 90, 150, 0, 0},  // 120 expected; 3.3 deviations either way
        {true, false, 0.f, 50, false, 0, 0, 0, 0},      {true, false, 1.f, 50, false, 50, 50, 0, 0},
        {false, true, 1.f, 50, true, 0, 0, 1, 1},       {true, true, 1.f, 2, true, 2, 2, 1, 1},
        {false, false, 1.f, 50, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chance " << c.chance << " rolls " << c.rolls << " spawn "
                                        << c.useSpawn << " forced " << c.useForce);
        int coinsOfSeed[2] = {0, 0};
        for (int run = 0; run < 2; ++run) {
            EnemyScene level;
            GameObject* o = level.scene().CreateGameObject("Box");
            o->transform().SetPosition({20, 2});
            auto* loot = o->AddComponent<EnemySpawnItem>();
            loot->Seed(77);
            loot->useSpawn = c.useSpawn;
            loot->useForceSpawnItem = c.useForce;
            loot->chanceSpawn = c.chance;
            loot->spawnNumber = c.rolls;
            loot->randomChanceItem = {Template("prefabs/level/Coin.json")};
            loot->forceSpawnRandomItem = {Template("prefabs/level/Heart.json")};
            if (c.forceObj) loot->forceSpawnObj = Template("prefabs/core/HitEffect.json");
            loot->localOffset = {0.5f, 1};
            loot->spawnForce = {2, 6};
            loot->SpawnItem();
            coinsOfSeed[run] = level.Count("Coin");
            EXPECT_GE(coinsOfSeed[run], c.coinsMin);
            EXPECT_LE(coinsOfSeed[run], c.coinsMax);
            EXPECT_EQ(level.Count("Heart"), c.hearts);
            EXPECT_EQ(level.Count("HitEffect"), c.effects);
            for (GameObject* drop : level.scene().objects()) {
                ItemType* item = drop->GetComponent<ItemType>();
                if (!item) continue;
                EXPECT_TRUE(item->gravity);
                EXPECT_EQ(item->forceSpawn, (Vec2{2, 6}));
                EXPECT_EQ(drop->transform().position(), (Vec2{20.5f, 3}));
            }
        }
        EXPECT_EQ(coinsOfSeed[0], coinsOfSeed[1]) << "the same seed drops the same loot";
    }
}

// Those who die or break call the loot drop on their own object: the shipped chest, and
// an enemy.
TEST(EnemySpawnItem, TheChestAndADyingEnemyDropTheirLoot) {
    EnemyScene level;
    GameObject* chest = level.Spawn("TreasureChest", {10, 0});
    ASSERT_NE(chest->GetComponent<EnemySpawnItem>(), nullptr);
    level.Step();
    chest->GetComponent<ICanTakeDamage>()->TakeDamage(1, {0, 0}, nullptr, {10, 0.5f});
    EXPECT_EQ(level.Count("DartPack") + level.Count("Heart"), 1) << "the forced drop";

    ProbeEnemy* e = level.AddEnemy({-10, 0});
    auto* loot = e->gameObject().AddComponent<EnemySpawnItem>();
    loot->useSpawn = false;
    loot->forceSpawnRandomItem = {Template("prefabs/level/DartPack.json")};
    e->health = 1;
    level.Step();
    const int before = level.Count("DartPack");
    e->TakeDamage(5, Vec2{0, 0}, nullptr, Vec2{-10, 0.5f});
    EXPECT_EQ(level.Count("DartPack"), before + 1);
}

// A monster trap hides its monsters 0.1 s in and holds its bodies; the hero's entry
// shows the monsters and lets the bodies fall one after another. Entering within the
// first 0.1 s leaves the monsters hidden by the delayed hide.
TEST(MonsterTriggerHelper, ShowsItsMonstersAndDropsItsBodiesInTurn) {
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "entered at once" : "entered later");
        EnemyScene level;
        GameObject* o = TriggerAt(level, "Trap", 5);
        auto* trap = o->AddComponent<MonsterTriggerHelper>();
        trap->delayActiveRigidbody = 0.5f;
        GameObject* monster = level.scene().CreateGameObject("Monster");
        trap->Monsters = {Handle<GameObject>{monster}, Handle<GameObject>{}};
        std::vector<Rigidbody2D*> bodies;
        for (int i = 0; i < 2; ++i) {
            GameObject* b = level.scene().CreateGameObject("Rock");
            b->transform().SetPosition({8.f + 2 * static_cast<float>(i), 5});
            b->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
            bodies.push_back(b->AddComponent<Rigidbody2D>());
            trap->rigidbodyObjs.emplace_back(bodies.back());
        }
        if (!early) {
            level.Run(0.3f);
            EXPECT_FALSE(monster->activeSelf());
            for (Rigidbody2D* b : bodies) EXPECT_TRUE(b->isKinematic);
            EXPECT_FLOAT_EQ(bodies[0]->transform().position().y, 5) << "held in place";
        }
        level.PlacePlayer({5, 0});
        level.Step(2);
        if (early) {
            level.Run(0.3f);
            EXPECT_FALSE(monster->activeSelf()) << "hidden by the delayed hide";
            continue;
        }
        EXPECT_TRUE(monster->activeSelf());
        EXPECT_FALSE(bodies[0]->isKinematic);
        EXPECT_TRUE(bodies[1]->isKinematic) << "the next one waits";
        level.Run(0.6f);
        EXPECT_FALSE(bodies[1]->isKinematic);
        EXPECT_LT(bodies[0]->transform().position().y, 4.5f) << "it fell";
    }
}

}  // namespace
}  // namespace ms
