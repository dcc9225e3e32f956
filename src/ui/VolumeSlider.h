#pragma once
// A settings row's volume slider (main menu settings, pause panel): it shows the saved
// volume of its channel whenever it comes on, and a change of the slider is the player's
// choice (SoundSettings: saved in whole percents, heard at once unless the channel's switch
// is off). Wire the Slider's onValueChanged to this object's "SetVolume".
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Reflect.h"

namespace ms {

class Slider;
class Text;

class VolumeSlider : public Component {
    MS_COMPONENT(VolumeSlider, Component)
  public:
    enum class Channel : int32_t { Music = 0, Effects = 1 };

    Channel channel = Channel::Music;
    Handle<Slider> slider;     // default: the Slider on this object
    Handle<Text> percentText;  // "80%", may be absent

    void SetVolume(float volume);
    float SavedVolume() const;

    void OnEnable() override;
    void LateUpdate() override;
    static void Reflect(TypeBuilder<VolumeSlider>& t);

  private:
    int shownPercent_ = -1;
};

}  // namespace ms

MS_ENUM_NAMES(ms::VolumeSlider::Channel, "Music", "Effects")
