/*
 * Runs the two screens the local services put up and reports the viewer's choices through a
 * callback. The video screen counts down once started, sends Completed at zero and swaps the skip
 * button for the close one; the purchase screen gives a single yes or no. Both set a flag before
 * reporting the end and destroy their own object afterwards, so the OnDestroy that follows adds no
 * second answer. SpawnServiceScreen makes the copies, and the caller then attaches the callbacks.
 */
#include "platform/services/LocalScreens.h"

#include <cmath>

#include "platform/app/Engine.h"
#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextTable.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ms {

MS_REGISTER_COMPONENT(LocalVideoScreen)
MS_REGISTER_COMPONENT(LocalPurchaseScreen)

namespace {
void Show(const Handle<GameObject>& o, bool show) {
    if (GameObject* g = o.Get()) g->SetActive(show);
}
}  // namespace

void LocalVideoScreen::Reflect(TypeBuilder<LocalVideoScreen>& t) {
    t.Field("countdownText", &LocalVideoScreen::countdownText)
        .Field("progressBar", &LocalVideoScreen::progressBar)
        .Field("skipButton", &LocalVideoScreen::skipButton)
        .Field("closeButton", &LocalVideoScreen::closeButton)
        .Field("seconds", &LocalVideoScreen::seconds);
    t.Method("Skip", &LocalVideoScreen::Skip).Method("Close", &LocalVideoScreen::Close);
}

// Sets the buttons before the countdown begins; Start draws again because the service may fill in
// seconds after this.
void LocalVideoScreen::Awake() {
    ShowState();
}

void LocalVideoScreen::Start() {
    remaining_ = seconds;
    started_ = true;
    ShowState();
    Send(Event::Shown);
}

void LocalVideoScreen::Update() {
    if (!started_ || completed_ || closed_) return;
    remaining_ -= Time::unscaledDeltaTime();
    if (remaining_ <= 0) {
        remaining_ = 0;
        // Set before sending, because a listener that disposes the ad during the report relies on
        // completed() to leave the screen up.
        completed_ = true;
        Send(Event::Completed);
    }
    ShowState();
}

void LocalVideoScreen::ShowState() {
    // Rounded up so that 0 is not shown while time is left: with seconds = 5 and remaining_ = 3.75
    // the text shows 4 and the bar is filled to 0.25.
    if (Text* t = countdownText.Get())
        t->text =
            completed_
                ? "奖励已获得"
                : TrFormat("{0} 秒",
                           {std::to_string(static_cast<int>(std::ceil(started_ ? remaining_ : seconds)))});
    if (Image* bar = progressBar.Get())
        bar->fillAmount = completed_ ? 1.f : (started_ && seconds > 0 ? 1.f - remaining_ / seconds : 0.f);
    Show(skipButton, !completed_);
    Show(closeButton, completed_);
}

// Sends Skipped and then Closed, so the service hears both the reason and the end. Ignored once
// completed, when the reward has already been reported.
void LocalVideoScreen::Skip() {
    if (closed_ || completed_) return;
    closed_ = true;
    Send(Event::Skipped);
    Send(Event::Closed);
    scene().Destroy(&gameObject());
}

void LocalVideoScreen::Close() {
    if (closed_) return;
    closed_ = true;
    Send(Event::Closed);
    scene().Destroy(&gameObject());
}

void LocalVideoScreen::OnDestroy() {
    // Taken away by anything but its own buttons (the game quitting): the viewer left.
    if (!closed_) {
        closed_ = true;
        Send(Event::Closed);
    }
}

void LocalVideoScreen::Send(Event e) {
    if (report) report(e);
}

void LocalPurchaseScreen::Reflect(TypeBuilder<LocalPurchaseScreen>& t) {
    t.Field("titleText", &LocalPurchaseScreen::titleText).Field("priceText", &LocalPurchaseScreen::priceText);
    t.Method("Buy", &LocalPurchaseScreen::Buy).Method("Cancel", &LocalPurchaseScreen::Cancel);
}

void LocalPurchaseScreen::Buy() {
    Answer(true);
}

void LocalPurchaseScreen::Cancel() {
    Answer(false);
}

void LocalPurchaseScreen::OnDestroy() {
    Answer(false);
}

void LocalPurchaseScreen::Answer(bool bought) {
    if (answered_) return;
    // Set before the callback and the Destroy, since OnDestroy comes back here with false and must
    // not overrule a Buy.
    answered_ = true;
    if (answer) answer(bought);
    // When reached from OnDestroy the object is already going, so it is not destroyed a second
    // time.
    if (!IsBeingDestroyed() && !gameObject().IsBeingDestroyed()) scene().Destroy(&gameObject());
}

GameObject* SpawnServiceScreen(const std::string& prefabPath, const char* what) {
    if (!Engine::HasCurrent() || !Engine::Current().scenes().hasActive()) {
        Log::Error(std::string("services: no scene to show the ") + what + " in");
        return nullptr;
    }
    std::shared_ptr<const Prefab> prefab = Resources::LoadPrefab(prefabPath);
    if (!prefab) {
        Log::Error(std::string("services: the ") + what + " screen '" + prefabPath + "' cannot be loaded");
        return nullptr;
    }
    Scene& scene = Engine::Current().scene();
    GameObject* screen = Instantiate(scene, *prefab, Vec2{});
    if (screen) scene.DontDestroyOnLoad(*screen);
    return screen;
}

}  // namespace ms
