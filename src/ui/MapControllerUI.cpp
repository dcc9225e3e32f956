/*
 * Moves the level chooser's strip of pages and keeps the dots and arrow buttons in step with it.
 * currentPos_ (the page, from 0) and newPosX_ (the strip's target) must change together, since the
 * dots follow the first and the end checks in Next and Pre follow the second. Activation and
 * SetCurrentWorld jump straight to a page, while Next and Pre go through Turn, which changes page
 * behind the black screen. allowPressButton_ lets one turn run at a time.
 */
#include "ui/MapControllerUI.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "camera/BlackScreenUI.h"
#include "core/GlobalValue.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ms {

MS_REGISTER_COMPONENT(MapControllerUI)

namespace {
const Color kDotColor(1, 1, 1, 0.5f);
// Colour channels run from 0 to 1, so the values on a 0 to 255 scale are divided by 255.
const Color kCurrentDotColor(1, 235.f / 255.f, 4.f / 255.f, 1);
constexpr float kDotSize = 28;
constexpr float kCurrentDotSize = 38;
}  // namespace

void MapControllerUI::Reflect(TypeBuilder<MapControllerUI>& t) {
    t.Field("BlockLevel", &MapControllerUI::BlockLevel)
        .Field("howManyBlocks", &MapControllerUI::howManyBlocks)
        .Field("step", &MapControllerUI::step)
        .Field("levelPerBlock", &MapControllerUI::levelPerBlock)
        .Field("Dots", &MapControllerUI::Dots)
        .Field("music", &MapControllerUI::music)
        .Field("btnNext", &MapControllerUI::btnNext)
        .Field("btnPre", &MapControllerUI::btnPre);
    t.Method("Next", &MapControllerUI::Next)
        .Method("Pre", &MapControllerUI::Pre)
        .Method("SetCurrentWorld", &MapControllerUI::SetCurrentWorld)
        .Method("SetMapPosition", &MapControllerUI::SetMapPosition)
        .Method("UnlockAllLevels", &MapControllerUI::UnlockAllLevels);
}

// Three pages of 720 allow -1440 to 0, so -2160 becomes -1440. With no pages LastPageX would be
// positive; the min keeps the lower bound at or below the upper one, as std::clamp requires.
float MapControllerUI::ClampX(float x) const {
    return std::clamp(x, std::min(LastPageX(), 0.f), 0.f);
}

void MapControllerUI::OnEnable() {
    if (SoundManager::Instance) SoundManager::PlayMusic(music, true);
    Log::Warning("ON ENALBE");
    // A levelPerBlock of 0 would otherwise divide by zero.
    const int perPage = std::max(levelPerBlock, 1);
    // Level 25 with 10 a page gives 25 / 10 + 1 = 3, so index 2 and x = -1440 for a step of 720. A
    // level far beyond the last page is held to the last page.
    const int page = std::clamp(GlobalValue::LevelHighest() / perPage + 1, 0, howManyBlocks);
    currentPos_ = page - 1;
    newPosX_ = ClampX(-step * static_cast<float>(page - 1));
    allowPressButton_ = true;
    SetMapPosition();
    RefreshDots();
}

void MapControllerUI::OnDisable() {
    if (SoundManager* s = SoundManager::Instance.Get()) SoundManager::PlayMusic(s->musicsGame, true);
}

void MapControllerUI::SetMapPosition() {
    if (RectTransform* strip = BlockLevel.Get()) strip->anchoredPosition.x = newPosX_;
}

// Takes a world number from 1 and jumps without a fade: world 2 gives index 1 and x = -720, and
// world 9 of 3 ends on index 2.
void MapControllerUI::SetCurrentWorld(int world) {
    currentPos_ = std::clamp(world - 1, 0, std::max(howManyBlocks - 1, 0));
    newPosX_ = ClampX(-step * static_cast<float>(currentPos_));
    SetMapPosition();
    RefreshDots();
}

void MapControllerUI::RefreshDots() {
    for (size_t i = 0; i < Dots.size(); ++i) {
        Image* dot = Dots[i].Get();
        if (!dot) continue;
        const bool current = static_cast<int>(i) == currentPos_;
        dot->color = current ? kCurrentDotColor : kDotColor;
        if (RectTransform* rt = dot->gameObject().GetComponent<RectTransform>()) {
            const float size = current ? kCurrentDotSize : kDotSize;
            rt->size = {size, size};
        }
    }
    // With 3 pages, next works on indexes 0 and 1, and previous on 1 and 2.
    if (Button* b = btnNext.Get()) b->interactable = currentPos_ < howManyBlocks - 1;
    if (Button* b = btnPre.Get()) b->interactable = currentPos_ > 0;
}

void MapControllerUI::Next() {
    if (!allowPressButton_) return;
    // The flag closes before anything else so that a second press cannot start another Turn; each
    // path must open it again, here at the end of the strip or in Turn.
    allowPressButton_ = false;
    if (SoundManager::Instance) SoundManager::Click();
    if (newPosX_ == LastPageX()) {
        allowPressButton_ = true;
        return;
    }
    StartRoutine(Turn(+1));
}

void MapControllerUI::Pre() {
    if (!allowPressButton_) return;
    allowPressButton_ = false;
    if (SoundManager::Instance) SoundManager::Click();
    if (newPosX_ == 0) {
        allowPressButton_ = true;
        return;
    }
    StartRoutine(Turn(-1));
}

// The page and target change at once, but the strip moves only after the wait, when the screen has
// had kFadeTime to darken. From x = -720, a turn of +1 gives -1440.
Routine MapControllerUI::Turn(int pages) {
    currentPos_ += pages;
    newPosX_ = ClampX(newPosX_ - step * static_cast<float>(pages));
    if (BlackScreenUI* black = BlackScreenUI::instance.Get()) black->Show(kFadeTime);
    co_await WaitForSeconds{kFadeTime};
    SetMapPosition();
    if (BlackScreenUI* black = BlackScreenUI::instance.Get()) black->Hide(kFadeTime);
    RefreshDots();
    // The fade-out is not awaited, so presses are taken again as soon as it begins.
    allowPressButton_ = true;
}

void MapControllerUI::UnlockAllLevels() {
    GlobalValue::SetLevelHighest(GlobalValue::LevelHighest() + 1000);
    // The level and world buttons read the save only in their Start, so the scene is reloaded to
    // redraw them. A highest level of 5 becomes 1005; numbers without a map still stay locked.
    SceneManager::LoadScene(scene().buildIndex());
    if (SoundManager::Instance) SoundManager::Click();
}

}  // namespace ms
