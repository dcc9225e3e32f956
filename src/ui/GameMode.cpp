/*
 * Keeps one set of run-wide settings alive across scenes, applies the frame rate, draws the
 * development overlay and pays the store-visit reward. Awake publishes Instance, through which the
 * main menu reaches OpenStoreLink. LateUpdate smooths the frame time and passes it to the two text
 * helpers.
 */
#include "ui/GameMode.h"

#include <cstdio>

#include "audio/SoundManager.h"
#include "core/GlobalValue.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/UISystem.h"

namespace ms {

MS_REGISTER_COMPONENT(GameMode)

void GameMode::Reflect(TypeBuilder<GameMode>& t) {
    t.Field("showInfor", &GameMode::showInfor)
        .Field("setFPS", &GameMode::setFPS)
        .Field("setScreenResolution", &GameMode::setScreenResolution)
        .Field("screenResolution", &GameMode::screenResolution)
        .Field("useTimer", &GameMode::useTimer)
        .Field("facebookLink", &GameMode::facebookLink)
        .Field("androidLink", &GameMode::androidLink)
        .Field("iosLink", &GameMode::iosLink)
        .Field("rateRewarded", &GameMode::rateRewarded)
        .Field("showPassLevelButton", &GameMode::showPassLevelButton);
    t.Method("OpenStoreLink", &GameMode::OpenStoreLink)
        .Method("OpenFacebook", &GameMode::OpenFacebook)
        .Method("OpenIosStore", &GameMode::OpenIosStore);
}

void GameMode::Awake() {
    Instance = this;
    // Only an object without a parent is handed to DontDestroyOnLoad; a nested one gets the
    // warning and ends with its scene.
    if (!transform().parent())
        scene().DontDestroyOnLoad(gameObject());
    else
        Log::Warning(LogPrefix() + ": not a root object, so it ends with its scene");
}

void GameMode::Start() {
    Time::SetTargetFrameRate(setFPS);
}

void GameMode::LateUpdate() {
    if (!showInfor) return;
    // Each frame moves the average a tenth of the way to the newest time: from 0, steady 16 ms
    // frames give 1.6, then 3.04. It stands still while showInfor is off.
    deltaTime_ += (Time::unscaledDeltaTime() - deltaTime_) * 0.1f;
    const Vec2 screen = Camera::ScreenSize();
    const int size = static_cast<int>(screen.y / 50);
    DebugOverlay::Text({0, 0}, FrameTimeText(deltaTime_), size);
    DebugOverlay::Text({kOverlayResolutionX, 0}, ResolutionText(screen), size);
}

std::string GameMode::FrameTimeText(float deltaTime) {
    char text[64];
    // The average is 0 until a frame has been measured, and the test avoids dividing by it. 0.02 s
    // gives "20.0 ms (50 fps)".
    const float fps = deltaTime > 0 ? 1.f / deltaTime : 0.f;
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", deltaTime * 1000.f, fps);
    return text;
}

std::string GameMode::ResolutionText(Vec2 size) {
    return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
}

void GameMode::OpenStoreLink() {
    Application::OpenURL(androidLink);
    // The page has already been opened by now, so later visits still work; the stored flag only
    // stops the coins and the sound from being given again.
    if (GlobalValue::isOpenRateButton()) return;
    GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() + rateRewarded);
    if (SoundManager* s = SoundManager::Instance.Get()) SoundManager::PlaySfx(s->soundPurchased);
    GlobalValue::SetIsOpenRateButton(true);
}

}  // namespace ms
