#pragma once
// The level chooser: a strip of pages of level buttons (one page per world) moved
// sideways by `step` canvas pixels a page, with a dot per page and next/previous buttons.
//
// On becoming active it plays its music and opens the page of the highest unlocked level
// (LevelHighest / levelPerBlock + 1, integer division: level 10 of 10 a page opens page 2).
// Next and previous fade the black screen in over 0.1 s, move the strip, fade it out, and
// take no other press meanwhile; on the last (first) page they only take presses again.
// The dot of the current page is gold and larger; next and previous are disabled at the
// ends.
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class Button;
class Image;
class RectTransform;

class MapControllerUI : public Component {
    MS_COMPONENT(MapControllerUI, Component)
  public:
    Handle<RectTransform> BlockLevel;  // the strip holding every page
    int howManyBlocks = 3;             // pages
    float step = 720;                  // page width, canvas pixels
    int levelPerBlock = 10;
    std::vector<Handle<Image>> Dots;
    AudioClipRef music;
    Handle<Button> btnNext;
    Handle<Button> btnPre;

    static constexpr float kFadeTime = 0.1f;

    void Next();
    void Pre();
    void SetCurrentWorld(int world);
    void SetMapPosition();
    void UnlockAllLevels();

    int currentPos() const { return currentPos_; }  // 0-based page
    float newPosX() const { return newPosX_; }
    bool allowPressButton() const { return allowPressButton_; }

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<MapControllerUI>& t);

  private:
    float LastPageX() const { return -step * static_cast<float>(howManyBlocks - 1); }
    float ClampX(float x) const;
    void RefreshDots();
    Routine Turn(int pages);

    float newPosX_ = 0;
    int currentPos_ = 0;
    bool allowPressButton_ = true;
};

}  // namespace ms
