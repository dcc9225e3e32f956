/*
 * Shows one picture at a time and freezes the scaled clock around it. Start publishes the
 * component through Instance and hides the panel, so other code can reach Open from then on.
 * Update polls the close keys, while Open, Close and OnDestroy share `open_` and `resumeScale_` to
 * give the clock back just once.
 */
#include "dialogue/Tutorial.h"

#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "dialogue/PressedKeys.h"
#include "platform/app/Trace.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(Tutorial)

namespace {
const PressedKeys& CloseKeys() {
    static const PressedKeys keys{"<Keyboard>/enter", "<Keyboard>/escape", "<Gamepad>/buttonEast",
                                  "<Gamepad>/start"};
    return keys;
}
}  // namespace

void Tutorial::Reflect(TypeBuilder<Tutorial>& t) {
    t.Field("ImageTut", &Tutorial::ImageTut)
        .Field("Panel", &Tutorial::Panel)
        .Field("sound", &Tutorial::sound);
    t.Method("Close", &Tutorial::Close);
}

void Tutorial::Awake() {
    Handle<Tutorial> self = this;
    // The callback holds a handle, not a raw pointer, so it adds nothing if the component is gone.
    traceId_ = Trace::AddContributor([self](nlohmann::json& frame) {
        if (const Tutorial* tut = self.Get()) frame["tutorial"] = tut->isOpen();
    });
}

void Tutorial::OnDestroy() {
    Trace::RemoveContributor(traceId_);
    // A scene left with a picture up must not leave the next one frozen.
    if (open_) Time::SetTimeScale(resumeScale_);
    if (Instance.Get() == this) Instance.Reset();
}

void Tutorial::Start() {
    Instance = this;
    if (GameObject* p = Panel.Get()) p->SetActive(false);
}

void Tutorial::Update() {
    // Skips the frame of Open, so a key press that came with the opening cannot close the picture
    // at once.
    if (!open_ || Time::frameCount() == openFrame_) return;
    if (CloseKeys().AnyThisFrame()) Close();
}

void Tutorial::Open(const SpriteAsset& image) {
    if (const GameManager* gm = GameManager::Instance.Get())
        if (auto* p = dynamic_cast<Player*>(gm->Player.Get())) p->velocity.x = 0;
    if (SoundManager* s = SoundManager::Instance.Get(); s && s->soundFx())
        SoundManager::PlaySound(sound, *s->soundFx());
    if (Image* img = ImageTut.Get()) img->sprite = image;
    if (GameObject* p = Panel.Get()) p->SetActive(true);
    // A second Open while a picture is up must not save the frozen scale 0. A clock already at 0
    // before the first Open resumes at 1.
    if (!open_) resumeScale_ = Time::timeScale() > 0 ? Time::timeScale() : 1.f;
    open_ = true;
    openFrame_ = Time::frameCount();
    Time::SetTimeScale(0);
}

void Tutorial::Close() {
    if (GameObject* p = Panel.Get()) p->SetActive(false);
    if (!open_) return;
    open_ = false;
    Time::SetTimeScale(resumeScale_);
}

}  // namespace ms
