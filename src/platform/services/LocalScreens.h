#pragma once
// The screens of the local services: what this build shows where a real SDK would show a
// video or a store's payment sheet. They say plainly that nothing is advertised and
// nothing is paid. Their layout is data (data/prefabs/services/); the local services copy
// the prefab into the running scene and listen to the screen's one answer.
#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace ms {

class Image;
class Text;

// A "video" with a visible countdown: Skip leaves without a reward; once the countdown
// ends the reward is reported and Close takes the screen away. Counts real (unscaled)
// time, since the game is usually paused behind it.
class LocalVideoScreen : public Component {
    MS_COMPONENT(LocalVideoScreen, Component)
  public:
    enum class Event { Shown, Completed, Skipped, Closed };

    Handle<Text> countdownText;
    Handle<Image> progressBar;       // horizontal fill: the part watched
    Handle<GameObject> skipButton;   // shown while the countdown runs
    Handle<GameObject> closeButton;  // shown once it has ended

    // Set by the service that made the screen, before its first frame.
    float seconds = 5;
    std::function<void(Event)> report;

    void Skip();
    void Close();
    float remaining() const { return remaining_; }
    bool completed() const { return completed_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<LocalVideoScreen>& t);

  private:
    void Send(Event e);
    void ShowState();

    float remaining_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool closed_ = false;
};

// A purchase confirmation: Buy or Cancel, answered exactly once (leaving the scene
// without a choice counts as Cancel).
class LocalPurchaseScreen : public Component {
    MS_COMPONENT(LocalPurchaseScreen, Component)
  public:
    Handle<Text> titleText;
    Handle<Text> priceText;

    std::function<void(bool bought)> answer;  // set by the service

    void Buy();
    void Cancel();
    void OnDestroy() override;
    static void Reflect(TypeBuilder<LocalPurchaseScreen>& t);

  private:
    void Answer(bool bought);
    bool answered_ = false;
};

// Copies a screen prefab into the running scene (kept across a scene load, so a change
// of scene does not cut a viewing short). Null, with an error line, when it cannot.
GameObject* SpawnServiceScreen(const std::string& prefabPath, const char* what);

}  // namespace ms
