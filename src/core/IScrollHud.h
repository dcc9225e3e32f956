#pragma once
// The HUD's three scroll icons, told by a scroll pickup when it is taken (or, for a scroll
// taken in an earlier run, when play starts). The HUD implements it; a scroll finds "the
// first component implementing IScrollHud" in its scene, shown or hidden, since the HUD is
// hidden during the level's opening.
namespace ms {

class IScrollHud {
  public:
    virtual ~IScrollHud() = default;
    // Scroll `id` (1 to 3) fills, with its animation unless noAnimation.
    virtual void ScrollCollectAnim(int id, bool noAnimation) = 0;
};

}  // namespace ms
