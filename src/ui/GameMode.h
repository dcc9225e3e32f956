#pragma once
// Run-wide settings kept across scene loads: the frame rate asked for, the development
// overlay of frame time and resolution, the store addresses, and the one-time reward for
// visiting the store page. Place it once, in the first scene; it survives every later
// load and registers as Instance when created.
//
// The overlay, while showInfor is set: "{ms} ms ({fps} fps)" at the top-left in white, one
// fiftieth of the screen height tall, from the unscaled frame time smoothed by 1/10 per
// frame, and 250 px to the right the screen size as "1280x720".
//
// The picture is always composed at 1280x720 and letterboxed into the window, so
// setScreenResolution and screenResolution are kept for the data but change nothing.
#include <string>

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace ms {

class GameMode : public Component {
    MS_COMPONENT(GameMode, Component)
  public:
    static inline Handle<GameMode> Instance;
    static constexpr float kOverlayResolutionX = 250;  // canvas pixels right of the frame time

    bool showInfor = true;
    int setFPS = 60;
    bool setScreenResolution = true;
    Vec2 screenResolution{1280, 720};
    bool useTimer = true;  // not read by any logic
    // Store and page addresses: settings in data, never constants in code.
    std::string facebookLink;
    std::string androidLink;
    std::string iosLink;
    int rateRewarded = 200;  // coins for the first visit to the store page
    bool showPassLevelButton = false;

    // Opens the store page (androidLink); the first call ever also gives rateRewarded
    // coins, plays the purchase sound and stores "isOpenRateButton" = 1.
    void OpenStoreLink();
    // The other pages are not offered in this game.
    void OpenFacebook() {}
    void OpenIosStore() {}

    // The overlay's two texts for a smoothed frame time in seconds.
    static std::string FrameTimeText(float deltaTime);
    static std::string ResolutionText(Vec2 size);
    float smoothedDeltaTime() const { return deltaTime_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    static void Reflect(TypeBuilder<GameMode>& t);

  private:
    float deltaTime_ = 0;
};

}  // namespace ms
