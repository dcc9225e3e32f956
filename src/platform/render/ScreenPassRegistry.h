#pragma once
// Full-screen passes by name. A pass does not redraw the picture pixel by pixel: it says
// how the finished world picture reaches the output (moved by an offset, covered by a
// colour), and the GraphicsDevice applies that while drawing the frame, which costs
// nothing extra on the software renderer. Passes of one frame add up in the order given.
//
// Built in:
//   "CameraPlay/Shake"  floats "speed", "size", "time": jitters the whole picture. The
//                       offset swings by up to `size` of the picture height (image-pass
//                       units: 0.01 is 7.2 canvas pixels) and changes `speed` times as fast
//                       as at speed 1; it is a pure function of time, so a run replays.
//   "Fade"              vector "color" (r, g, b, a in 0..1), float "alpha" (default 1,
//                       multiplies a): a colour laid over the whole picture.
// An unknown name gives one warning per name and leaves the picture unchanged.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/ScreenPassSettings.h"

namespace ms {

// What the passes of a frame ask of the picture.
struct PictureComposite {
    Vec2 offset;                     // canvas pixels, y down
    Color overlay = Color::Clear();  // drawn over the world with alpha blending

    // Lays `colour` over the current overlay, as drawing one after the other would.
    void AddOverlay(const Color& colour);
};

class ScreenPassRegistry {
  public:
    using Pass = std::function<void(const ScreenPassSettings&, PictureComposite&)>;

    ScreenPassRegistry();

    // Adds or replaces the pass called `name`.
    void Register(std::string name, Pass pass);
    bool Has(std::string_view name) const;

    PictureComposite Compose(std::span<const ScreenPassSettings> passes);

    // The built-in shake's offset in canvas pixels.
    static Vec2 ShakeOffset(float speed, float size, float time);

  private:
    std::unordered_map<std::string, Pass> passes_;
    std::unordered_set<std::string> warned_;
};

}  // namespace ms
