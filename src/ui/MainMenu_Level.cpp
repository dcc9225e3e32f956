/*
 * Draws one level button from the save and starts its level when pressed. Start works out the
 * button's look once and keeps it in look_, which SceneToLoad and LoadScene consult later, so
 * progress saved afterwards shows only when the button is created anew. A press records the level
 * number in GlobalValue and hands the scene name to MainMenuHomeScene, which does the loading.
 */
#include "ui/MainMenu_Level.h"

#include <string>

#include "core/GlobalValue.h"
#include "core/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/MainMenuHomeScene.h"

namespace ms {

MS_REGISTER_COMPONENT(MainMenu_Level)

namespace {
void Show(const Handle<GameObject>& o, bool show) {
    if (GameObject* g = o.Get()) g->SetActive(show);
}
}  // namespace

void MainMenu_Level::Reflect(TypeBuilder<MainMenu_Level>& t) {
    t.Field("loadSceneManual", &MainMenu_Level::loadSceneManual)
        .Field("loadSceneManualName", &MainMenu_Level::loadSceneManualName)
        .Field("loadSceneManualUntilPassed", &MainMenu_Level::loadSceneManualUntilPassed)
        .Field("levelNumber", &MainMenu_Level::levelNumber)
        .Field("imgLock", &MainMenu_Level::imgLock)
        .Field("imgOpen", &MainMenu_Level::imgOpen)
        .Field("imgPass", &MainMenu_Level::imgPass)
        .Field("TextLevel", &MainMenu_Level::TextLevel)
        .Field("disableStarGroup", &MainMenu_Level::disableStarGroup)
        .Field("StarGroup", &MainMenu_Level::StarGroup)
        .Field("Star1", &MainMenu_Level::Star1)
        .Field("Star2", &MainMenu_Level::Star2)
        .Field("Star3", &MainMenu_Level::Star3);
    t.Method("LoadScene", &MainMenu_Level::LoadScene);
}

// With 5 as the highest level and all maps present, level 4 is Passed, 5 is Open and 6 is Locked.
MainMenu_Level::Look MainMenu_Level::LookFor(int n, int highest, bool exists) {
    // A level the game does not have yet stays locked whatever the save says: the world's
    // last level finished unlocks a number with no map behind it.
    if (n > highest || !exists) return Look::Locked;
    return n == highest ? Look::Open : Look::Passed;
}

void MainMenu_Level::Start() {
    const int highest = GlobalValue::LevelHighest();
    const bool exists = Resources::Exists(LevelManager::LevelResourceName(levelNumber));
    look_ = LookFor(levelNumber, highest, exists);
    const bool open = look_ != Look::Locked;
    Show(imgLock, !open);
    Show(imgOpen, look_ == Look::Open);
    Show(imgPass, look_ == Look::Passed);
    // The animator runs only on the one open level, so passed and locked buttons stand still.
    if (Animator* anim = gameObject().GetComponent<Animator>()) anim->SetEnabled(look_ == Look::Open);
    if (Button* b = gameObject().GetComponent<Button>()) b->interactable = open;
    if (Text* label = TextLevel.Get()) {
        label->gameObject().SetActive(open);
        label->text = std::to_string(levelNumber);
    }
    int stars = 0;
    // The scrolls are numbered from 1 and the array from 0, so scroll k lights marks[k - 1].
    const Handle<GameObject>* marks[] = {&Star1, &Star2, &Star3};
    for (int k = 1; k <= 3; ++k) {
        // A locked level shows no stars, even if the save holds scrolls for it.
        const bool got = open && GlobalValue::IsScrollLevelAte(levelNumber, k);
        Show(*marks[k - 1], got);
        stars += got ? 1 : 0;
    }
    // Scrolls 1 and 3 collected give a count of 2 and show the group; a count of 0 hides it.
    Show(StarGroup, open && !disableStarGroup && stars > 0);
}

std::string MainMenu_Level::SceneToLoad() const {
    // With both flags set, an Open level gives the story's scene and a Passed one gives
    // kLevelScene; with loadSceneManual alone, the story comes first on every press.
    const bool story = loadSceneManual && !(loadSceneManualUntilPassed && look_ == Look::Passed);
    return story ? loadSceneManualName : kLevelScene;
}

void MainMenu_Level::LoadScene() {
    // look_ starts as Locked, so a press before Start has run does nothing either.
    if (look_ == Look::Locked) return;
    // The number is set before the load is requested, so it is already in place when the next
    // scene starts up.
    GlobalValue::levelPlaying = levelNumber;
    MainMenuHomeScene* home = MainMenuHomeScene::Instance.Get();
    if (!home) {
        Log::Warning("MainMenu_Level on '" + name() + "': no MainMenuHomeScene in the scene; level " +
                     std::to_string(levelNumber) + " is not started");
        return;
    }
    home->LoadScene(SceneToLoad());
}

}  // namespace ms
