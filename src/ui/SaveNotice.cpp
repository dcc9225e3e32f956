/*
 * Builds a hidden strip in Awake, then drives it by polling. Each LateUpdate lets the settings
 * store retry, compares its problem count with the last count seen, and shows the strip until
 * hideAt_ if the count has grown. The retry runs first, so a problem it adds to the count is
 * noticed in the same frame.
 */
#include "ui/SaveNotice.h"

#include "platform/app/Engine.h"
#include "platform/math/Color.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ms {
namespace {

// Above every panel of the game's own canvases.
constexpr int kSortingOrder = 1000;
constexpr float kStripHeight = 40;
constexpr int kFontSize = 22;

RectTransform* Stretch(GameObject& o, Vec2 anchorMin, Vec2 anchorMax) {
    RectTransform* rt = o.AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    return rt;
}

}  // namespace

MS_REGISTER_COMPONENT(SaveNotice)

void SaveNotice::Reflect(TypeBuilder<SaveNotice>& t) {
    t.Field("message", &SaveNotice::message).Field("showSeconds", &SaveNotice::showSeconds);
}

void SaveNotice::Awake() {
    // Asked for only when this object is a root; under a parent, no request to outlive the scene
    // is made.
    if (!transform().parent()) scene().DontDestroyOnLoad(gameObject());
    GameObject* root = scene().CreateGameObject("SaveNoticeCanvas", &transform());
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    GameObject* strip = scene().CreateGameObject("Strip", &root->transform());
    RectTransform* rt = Stretch(*strip, {0, 0}, {1, 0});
    // Stretched across, kStripHeight tall from the top edge down.
    rt->pivot = {0.5f, 0};
    rt->size = {0, kStripHeight};
    Image* back = strip->AddComponent<Image>();
    back->color = Color::FromRGBA8(0x10, 0x14, 0x24, 0xd8);
    // The strip must not take clicks meant for the panels beneath it.
    back->raycastTarget = false;
    GameObject* label = scene().CreateGameObject("Text", &strip->transform());
    Stretch(*label, {0, 0}, {1, 1});
    Text* text = label->AddComponent<Text>();
    // Copied once, so changing message after Awake does not alter the label.
    text->text = message;
    text->fontSize = kFontSize;
    text->color = Color::FromRGBA8(0xff, 0xe0, 0x8a, 0xff);
    text->shadow = true;
    text->wrap = false;
    strip->SetActive(false);
    strip_ = strip;
}

GameObject* SaveNotice::shown() const {
    GameObject* strip = strip_.Get();
    return strip && strip->activeSelf() ? strip : nullptr;
}

void SaveNotice::LateUpdate() {
    if (!Engine::HasCurrent()) return;
    SettingsStore& store = Engine::Current().settings();
    store.RetryPendingWrites();
    GameObject* strip = strip_.Get();
    if (!strip) return;
    // Real time, so the strip still goes away while the time scale is 0.
    const float now = Time::unscaledTime();
    // A new problem while the strip shows moves the deadline: with showSeconds 4, problems at 10 s
    // and 12 s keep it up until 16 s.
    if (store.writeProblems() > seenProblems_) {
        seenProblems_ = store.writeProblems();
        hideAt_ = now + showSeconds;
        strip->SetActive(true);
    } else if (strip->activeSelf() && now >= hideAt_) {
        strip->SetActive(false);
    }
}

}  // namespace ms
