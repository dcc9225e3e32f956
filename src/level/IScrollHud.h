#pragma once
// The HUD's row of the level's scrolls, told when a scroll is taken. The HUD implements
// it; a scroll finds "the first component implementing IScrollHud" in the scene and
// skips the call when there is none (a level scene without a HUD, a test).
namespace ms {

class IScrollHud {
  public:
    virtual ~IScrollHud() = default;
    // Marks scroll `ID` (1 to 3) as collected; noAnimation: a scroll taken in an earlier run,
    // shown at once when play starts.
    virtual void ScrollCollectAnim(int ID, bool noAnimation) = 0;
};

}  // namespace ms
