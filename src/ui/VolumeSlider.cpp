/*
 * Links a slider to the saved volume of one channel. OnEnable copies the saved value into the
 * slider, SetVolume passes the player's change to SoundSettings, and LateUpdate keeps the percent
 * label on the slider's current value.
 */
#include "ui/VolumeSlider.h"

#include <string>

#include "core/GlobalValue.h"
#include "core/SoundSettings.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ms {

MS_REGISTER_COMPONENT(VolumeSlider)

void VolumeSlider::Reflect(TypeBuilder<VolumeSlider>& t) {
    t.Field("channel", &VolumeSlider::channel)
        .Field("slider", &VolumeSlider::slider)
        .Field("percentText", &VolumeSlider::percentText);
    t.Method("SetVolume", &VolumeSlider::SetVolume);
}

float VolumeSlider::SavedVolume() const {
    return channel == Channel::Music ? GlobalValue::musicVolume() : GlobalValue::sfxVolume();
}

void VolumeSlider::OnEnable() {
    if (!slider) slider = GetComponent<Slider>();
    // Set without notifying, or showing the saved volume would come back through SetVolume as a
    // player's choice.
    if (Slider* s = slider.Get()) s->SetValueWithoutNotify(SavedVolume());
}

void VolumeSlider::SetVolume(float volume) {
    if (channel == Channel::Music)
        SoundSettings::ChooseMusicVolume(volume);
    else
        SoundSettings::ChooseSfxVolume(volume);
}

void VolumeSlider::LateUpdate() {
    const Slider* s = slider.Get();
    Text* label = percentText.Get();
    if (!s || !label) return;
    const int percent = SoundSettings::Percent(s->value);
    // Rewrites the text only when the whole percent changes; the initial -1 lets the first one
    // through.
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    label->text = std::to_string(percent) + "%";
}

}  // namespace ms
