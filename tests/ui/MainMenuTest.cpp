#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/CharacterHolder.h"
#include "core/DefaultValue.h"
#include "core/GlobalValue.h"
#include "input/DartChooseUiFx.h"
#include "platform/app/Application.h"
#include "platform/data/Prefab.h"
#include "platform/resources/Paths.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/ShippedLevelCount.h"
#include "support/TestEngine.h"
#include "ui/MainMenuHelper.h"
#include "ui/MainMenuHomeScene.h"
#include "ui/MainMenu_ChracterChoose.h"
#include "ui/MainMenu_Level.h"
#include "ui/MapControllerUI.h"
#include "ui/NotEnoughCoins.h"

namespace ms {
namespace {

const std::string kMenu = "Canvas/Menu/";
const std::string kLevels = kMenu + "WorldsChoose/Levels/";

// The shipped main menu, opened over a start-scene stand-in that carries DefaultValue and
// CharacterHolder across the load as the start scene does.
class MainMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        Layers::Load(Paths::DataDir() / "project.json");
        engine.engine().scenes().LoadRegistry(Paths::DataDir() / "scenes" / "scenes.json");
        GlobalValue::isFirstOpenMainMenu = false;  // no title jingle to wait for
    }
    void TearDown() override {
        GlobalValue::isFirstOpenMainMenu = true;
        Time::SetTimeScale(1);
    }
    // The carried objects (DefaultValue with these first-run values, the hero holder).
    void Start(int lives, int darts, int god) {
        engine.engine().scenes().OpenJson(
            "Start",
            {{"objects",
              {{{"name", "DefaultValue"},
                {"components",
                 {{{"type", "DefaultValue"},
                   {"fields",
                    {{"defaultLives", lives}, {"defaultBullet", darts}, {"defaultGodItem", god}}}}}}},
               {{"name", "CharacterHolder"},
                {"components",
                 {{{"type", "CharacterHolder"},
                   {"fields",
                    {{"Characters",
                      {"prefabs/player/Player.json", "prefabs/player/Hero2.json",
                       "prefabs/player/Hero3.json"}}}}}}}}}}});
        engine.Step();
    }
    void OpenMenu() {
        ASSERT_TRUE(engine.engine().scenes().OpenNow("MainMenu"));
        engine.Step(2);
    }
    GameObject* At(const std::string& path) {
        GameObject* o = engine.scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    template <class T>
    T* Get(const std::string& path) {
        GameObject* o = At(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    void ShowLevels() {
        MainMenuHomeScene::Instance->OpenWorldChoose();
        ASSERT_NE(Get<MainMenuHelper>(kMenu + "Helpers/Levels"), nullptr);
        Get<MainMenuHelper>(kMenu + "Helpers/Levels")->ShowHelper();
        engine.Step();
    }
    bool Showing(const std::string& path) {
        GameObject* o = engine.scene().Find(path);  // Find sees active objects only
        return o && o->activeInHierarchy();
    }

    test::TestEngine engine;
};

TEST_F(MainMenu, FirstRunDefaultsAreAppliedOnceThenTheTitleShows) {
    Start(4, 2, 5);
    OpenMenu();
    EXPECT_EQ(GlobalValue::SaveLives(), 4);
    EXPECT_EQ(GlobalValue::GetInt("Bullets", -1), 2);
    EXPECT_EQ(GlobalValue::storeGod(), 5);
    EXPECT_EQ(MainMenuHomeScene::Instance->OpenPanel(), "StartMenu");
    GlobalValue::SetSaveLives(9);
    OpenMenu();
    EXPECT_EQ(GlobalValue::SaveLives(), 9) << "the defaults run on the first opening only";
}

// Escape, a phone's back key and the gamepad's east button close the panel on top, as its
// own back or close button does; on the title they do nothing.
TEST_F(MainMenu, BackKeysCloseThePanelOnTop) {
    Start(4, 2, 5);
    OpenMenu();
    MainMenuHomeScene& menu = *MainMenuHomeScene::Instance;
    struct Step {
        const char* what;
        std::function<void()> open;  // null: nothing is opened, the key alone
        const char* key;
        const char* before;  // the panel on top once opened
        const char* after;   // and after the key
    };
    const Step steps[] = {
        {"the title", nullptr, "<Keyboard>/escape", "StartMenu", "StartMenu"},
        {"the worlds", [&] { menu.OpenWorldChoose(); }, "<Keyboard>/escape", "WorldsChoose", "StartMenu"},
        {"the levels", [&] { ShowLevels(); }, "<Keyboard>/back", "Levels", "WorldsChoose"},
        {"the worlds under the levels", nullptr, "<Gamepad>/buttonEast", "WorldsChoose", "StartMenu"},
        {"settings", [&] { menu.OpenSettings(true); }, "<Keyboard>/escape", "Settings", "StartMenu"},
        {"the reset question", [&] { menu.OpenSettings(true), menu.AskReset(true); }, "<Keyboard>/escape",
         "AskResetPanel", "Settings"},
        {"settings under it", nullptr, "<Keyboard>/escape", "Settings", "StartMenu"},
        {"the shop", [&] { menu.OpenShop(true); }, "<Keyboard>/escape", "Shop", "StartMenu"},
        {"not enough coins over the shop", [&] { menu.OpenShop(true), NotEnoughCoins::Instance->ShowUp(); },
         "<Keyboard>/escape", "Panel", "Shop"},
        {"the shop under it", nullptr, "<Keyboard>/escape", "Shop", "StartMenu"},
        {"the heroes", [&] { Get<MainMenuHelper>(kMenu + "Helpers/Characters")->ShowHelper(); },
         "<Keyboard>/back", "Characters", "StartMenu"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.open) s.open();
        engine.Step(30);  // pop-ups animate in
        EXPECT_EQ(menu.OpenPanel(), s.before);
        engine.PressControl(s.key);
        engine.Step(30);
        EXPECT_EQ(menu.OpenPanel(), s.after);
    }
}

// The chooser opens on the page of the highest unlocked level: 10 levels a page, so level
// 10 is on page 2 and every level above the last page stays on the last page.
TEST_F(MainMenu, TheLevelChooserOpensOnThePageOfTheHighestLevel) {
    const std::pair<int, int> cases[] = {{1, 1}, {9, 1}, {10, 2}, {19, 2}, {20, 3}, {1006, 3}};
    Start(3, 3, 0);
    for (const auto& [highest, page] : cases) {
        SCOPED_TRACE(testing::Message() << "LevelHighest " << highest);
        GlobalValue::SetLevelHighest(highest);
        OpenMenu();
        ShowLevels();
        MapControllerUI* map = engine.scene().FindObjectOfType<MapControllerUI>();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->currentPos() + 1, page);
        EXPECT_EQ(Get<RectTransform>(kLevels + "Strip")->anchoredPosition.x, -1280.f * (page - 1));
        EXPECT_EQ(MainMenuHomeScene::Instance->OpenPanel(), "Levels");
        EXPECT_EQ(Get<Button>(kLevels + "Next")->interactable, page < 3);
        EXPECT_EQ(Get<Button>(kLevels + "Pre")->interactable, page > 1);
        for (int dot = 1; dot <= 3; ++dot)
            EXPECT_EQ(Get<RectTransform>(kLevels + "Dots/Dot" + std::to_string(dot))->size.x,
                      dot == page ? 38.f : 28.f);
    }
}

// A world's card opens with the first unlocked level in it (level 11 opens world 2), or
// when everything was unlocked; a world with no unlocked level stays covered and disabled.
TEST_F(MainMenu, AWorldCardOpensOnceALevelOfItIsUnlocked) {
    struct Case {
        int highest;
        int worldReached;  // the saved key
        bool open2, open3;
    };
    const Case cases[] = {{1, 1, false, false}, {10, 1, false, false},    {11, 1, true, false},
                          {21, 1, true, true},  {1, INT_MAX, true, true}, {1, 2, true, false}};
    Start(3, 3, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "LevelHighest " << c.highest << ", WorldReached " << c.worldReached);
        GlobalValue::SetLevelHighest(c.highest);
        GlobalValue::SetInt(GlobalValue::WorldReached, c.worldReached);
        OpenMenu();
        MainMenuHomeScene::Instance->OpenWorldChoose();
        engine.Step();
        for (const auto& [world, open] : {std::pair{1, true}, std::pair{2, c.open2}, std::pair{3, c.open3}}) {
            const std::string card = kMenu + "WorldsChoose/World" + std::to_string(world);
            EXPECT_EQ(Showing(card + "/Locked"), !open) << card;
            ASSERT_NE(Get<Button>(card), nullptr);
            EXPECT_EQ(Get<Button>(card)->interactable, open) << card;
        }
    }
}

// Next turns the page behind the black screen and takes no press meanwhile; on the last
// page next (and on the first page previous) only lets presses in again.
TEST_F(MainMenu, PagesTurnBehindTheBlackScreenAndStopAtTheEnds) {
    Start(3, 3, 0);
    OpenMenu();
    ShowLevels();
    MapControllerUI& map = *engine.scene().FindObjectOfType<MapControllerUI>();
    map.Pre();
    EXPECT_TRUE(map.allowPressButton());
    EXPECT_EQ(map.currentPos(), 0);
    map.Next();
    EXPECT_FALSE(map.allowPressButton());
    map.Next();  // ignored while the page turns
    engine.Step(8);
    EXPECT_TRUE(map.allowPressButton());
    EXPECT_EQ(map.currentPos(), 1);
    EXPECT_EQ(Get<RectTransform>(kLevels + "Strip")->anchoredPosition.x, -1280.f);
    map.Next();
    engine.Step(8);
    map.Next();
    EXPECT_TRUE(map.allowPressButton()) << "the last page: presses are let in again at once";
    engine.Step(8);
    EXPECT_EQ(map.currentPos(), 2);
    EXPECT_EQ(map.newPosX(), -2560.f);
}

// Level buttons from the save: with level 3 the highest, 1 and 2 are passed (level 1 shows
// the two scrolls taken in it), 3 is open, 4 is locked: no number, no stars, no press. A
// level the game does not have yet is locked even when the save has passed it.
TEST_F(MainMenu, LevelButtonsShowLockOpenPassedAndTheScrollsTaken) {
    struct Case {
        int level;
        int highest;
        MainMenu_Level::Look look;
        bool number;
        bool stars[3];
    };
    const int last = test::LastShippedLevel();
    std::vector<Case> cases = {
        {1, 3, MainMenu_Level::Look::Passed, true, {true, false, true}},
        {2, 3, MainMenu_Level::Look::Passed, true, {false, false, false}},
        {3, 3, MainMenu_Level::Look::Open, true, {false, false, false}},
        {4, 3, MainMenu_Level::Look::Locked, false, {false, false, false}},
        // The last level of the world opens as soon as the one before it is finished.
        {last, last, MainMenu_Level::Look::Open, true, {false, false, false}},
    };
    // The first level without a map stays locked however far the save says (while the
    // menu's three worlds of ten buttons are not all built).
    constexpr int kMenuButtons = 30;
    if (last < kMenuButtons)
        cases.push_back({last + 1, last + 2, MainMenu_Level::Look::Locked, false, {false, false, false}});
    Start(3, 3, 0);
    GlobalValue::SetInt(GlobalValue::ScrollKey(1, 1), 1);
    GlobalValue::SetInt(GlobalValue::ScrollKey(1, 3), 1);
    GlobalValue::SetInt(GlobalValue::ScrollKey(4, 2), 1);  // a locked level never shows stars
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", highest " << c.highest);
        ASSERT_EQ(Resources::Exists("LevelMap/Final Level/Level Map " + std::to_string(c.level)),
                  c.level <= last);
        GlobalValue::SetLevelHighest(c.highest);
        OpenMenu();
        ShowLevels();
        // Ten buttons a page (the chooser's levelPerBlock): level 11 is the first of page 2.
        const std::string b = kLevels + "Strip/Page" + std::to_string((c.level - 1) / 10 + 1) + "/Level" +
                              std::to_string(c.level);
        MainMenu_Level* button = Get<MainMenu_Level>(b);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->look(), c.look);
        EXPECT_EQ(Get<Button>(b)->interactable, c.look != MainMenu_Level::Look::Locked);
        EXPECT_EQ(Showing(b + "/Lock"), c.look == MainMenu_Level::Look::Locked);
        EXPECT_EQ(Showing(b + "/Open"), c.look == MainMenu_Level::Look::Open);
        EXPECT_EQ(Showing(b + "/Pass"), c.look == MainMenu_Level::Look::Passed);
        EXPECT_EQ(Showing(b + "/Number"), c.number);
        const bool any = c.stars[0] || c.stars[1] || c.stars[2];
        EXPECT_EQ(Showing(b + "/Stars"), any);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Showing(b + "/Stars/Star" + std::to_string(k + 1)), c.stars[k]) << k;
        button->LoadScene();
        EXPECT_EQ(Showing(kMenu + "LoadingScreen"), c.look != MainMenu_Level::Look::Locked)
            << "only an unlocked level loads";
    }
}

// A hero bought with exactly its price leaves 0 coins; one coin short opens the pop-up and
// spends nothing. Picking the bought hero saves it and hands it to the holder.
TEST_F(MainMenu, HeroesAreBoughtForTheirPriceAndPicked) {
    struct Case {
        int coins;
        bool bought;
    };
    Start(3, 3, 0);
    for (const Case c : {Case{199, false}, Case{200, true}}) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins");
        GlobalValue::SetSavedCoins(c.coins);
        OpenMenu();
        Get<MainMenuHelper>(kMenu + "Helpers/Characters")->ShowHelper();
        engine.Step();
        const std::string card = kMenu + "Characters/Panel/Hero2";
        MainMenu_ChracterChoose* hero = Get<MainMenu_ChracterChoose>(card);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->price, 200) << "the price comes from DefaultValue";
        EXPECT_EQ(Get<Text>(card + "/Unlock/Price")->text, "200");
        hero->Pick();  // a locked hero is bought first
        EXPECT_EQ(GlobalValue::SavedCoins(), c.bought ? 0 : c.coins);
        EXPECT_EQ(hero->isUnlock(), c.bought);
        EXPECT_EQ(Showing(card + "/Unlock"), !c.bought);
        EXPECT_EQ(NotEnoughCoins::Instance->Panel->activeSelf(), !c.bought);
        EXPECT_EQ(MainMenuHomeScene::Instance->OpenPanel(), c.bought ? "Characters" : "Panel");
    }
    MainMenu_ChracterChoose* hero = Get<MainMenu_ChracterChoose>(kMenu + "Characters/Panel/Hero2");
    hero->Pick();
    engine.Step();
    EXPECT_EQ(MainMenu_ChracterChoose::ChosenCharacterID(), 2);
    EXPECT_EQ(Get<Text>(kMenu + "Characters/Panel/Hero2/Pick/Label")->text, "Picked");
    EXPECT_EQ(Get<Text>(kMenu + "Characters/Panel/Hero1/Pick/Label")->text, "Choose");
    ASSERT_TRUE(CharacterHolder::Instance);
    EXPECT_EQ(CharacterHolder::Instance->CharacterPicked.identity(),
              Resources::LoadPrefab("prefabs/player/Hero2.json")->identity());
    CharacterHolder::Instance->GetPickedCharacter();
    EXPECT_EQ(CharacterHolder::Instance->CharacterPicked.identity(),
              Resources::LoadPrefab("prefabs/player/Hero2.json")->identity())
        << "the pick is found again from the save";
}

// Where a player's finger goes on an element: its centre, or a fraction of its width.
Vec2 PointOn(GameObject& o, float along = 0.5f) {
    const DrawRect r = o.GetComponent<RectTransform>()->CanvasRect();
    return {r.x + r.w * along, r.y + r.h / 2};
}

// The title's Settings button plays the dart first: the panel opens once the dart has hit.
// Then the effects slider is pressed at a fifth and the music slider dragged to 40 %: both
// are saved and heard at once; a switch off silences its channel and on gives back the
// chosen volume, not full volume.
TEST_F(MainMenu, SettingsVolumesAreSavedHeardAndGivenBackBySwitches) {
    Start(3, 3, 0);
    OpenMenu();
    UISystem& ui = engine.scene().Service<UISystem>();
    const Vec2 settings = PointOn(*At(kMenu + "StartMenu/Settings"));
    ui.PointerDown(settings);
    ui.PointerUp(settings);
    engine.Step();
    EXPECT_FALSE(Showing(kMenu + "Settings")) << "the dart is still flying";
    ui.PointerDown(settings);  // a second tap while the dart flies does nothing more
    ui.PointerUp(settings);
    engine.Step(40);
    ASSERT_TRUE(Showing(kMenu + "Settings"));
    EXPECT_EQ(engine.scene().FindObjectsOfType<DartChooseUiFx>().size(), 0u) << "the dart is gone";

    const std::string rows = kMenu + "Settings/Panel/";
    GameObject* sfx = At(rows + "SfxVolume/Slider");
    GameObject* music = At(rows + "MusicVolume/Slider");
    EXPECT_FLOAT_EQ(sfx->GetComponent<Slider>()->value, 1.f) << "a fresh save shows full volume";
    ui.PointerDown(PointOn(*sfx, 0.2f));
    ui.PointerUp(PointOn(*sfx, 0.2f));
    ui.PointerDown(PointOn(*music, 0.9f));
    ui.PointerMove(PointOn(*music, 0.6f));
    ui.PointerMove(PointOn(*music, 0.4f));
    ui.PointerUp(PointOn(*music, 0.4f));
    engine.Step();
    EXPECT_FLOAT_EQ(GlobalValue::sfxVolume(), 0.2f);
    EXPECT_FLOAT_EQ(GlobalValue::musicVolume(), 0.4f);
    const float mix = SoundManager::Instance->musicsGameVolume;
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0.2f);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.4f * mix);
    EXPECT_EQ(Get<Text>(rows + "MusicVolume/Percent")->text, "40%");

    MainMenuHomeScene& menu = *MainMenuHomeScene::Instance.Get();
    menu.TurnSound();
    menu.TurnMusic();
    EXPECT_EQ(SoundManager::SoundVolume(), 0.f);
    EXPECT_EQ(SoundManager::MusicVolume(), 0.f);
    ui.PointerDown(PointOn(*sfx, 0.5f));  // a choice made while switched off is kept, unheard
    ui.PointerUp(PointOn(*sfx, 0.5f));
    EXPECT_EQ(SoundManager::SoundVolume(), 0.f);
    menu.TurnSound();
    menu.TurnMusic();
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.4f * mix);

    // The next opening of the menu starts at the saved volumes.
    OpenMenu();
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.4f * SoundManager::Instance->musicsGameVolume);
}

// Headless there is no window: the switch is not interactable and a call changes nothing.
// With a window (a fake here) a tap reaches it, the icon follows and the choice is saved.
TEST_F(MainMenu, TheFullScreenSwitchReachesTheWindowWhenThereIsOne) {
    struct FakeWindow : IAppWindow {
        bool full = false;
        bool SetFullscreen(bool on) override { return full = on; }
        bool IsFullscreen() const override { return full; }
    } window;
    Start(3, 3, 0);
    OpenMenu();
    MainMenuHomeScene::Instance->OpenSettings(true);
    engine.Step(30);  // past the panel's pop-in
    const std::string path = kMenu + "Settings/Panel/FullScreen/Switch";
    UISystem& ui = engine.scene().Service<UISystem>();
    auto tap = [&] {
        ui.PointerDown(PointOn(*At(path)));
        ui.PointerUp(PointOn(*At(path)));
        engine.Step();
    };
    tap();
    EXPECT_FALSE(Get<Button>(path)->IsInteractable());
    EXPECT_FALSE(GlobalValue::Store()->HasKey(Application::kFullscreenKey));

    Application::SetWindow(&window);
    engine.Step();
    tap();
    EXPECT_TRUE(window.full);
    EXPECT_EQ(Get<Image>(path + "/Icon")->sprite.path, "art/ui/icon_fullscreen_on.svg");
    EXPECT_EQ(GlobalValue::GetInt(Application::kFullscreenKey, 0), 1);
    tap();
    EXPECT_FALSE(window.full);
    EXPECT_EQ(Get<Image>(path + "/Icon")->sprite.path, "art/ui/icon_fullscreen_off.svg");
    Application::SetWindow(nullptr);
}

}  // namespace
}  // namespace ms
