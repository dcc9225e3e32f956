/*
 * Start shows platform 0, then a countdown in Update moves `current` on and hands it to Show,
 * which sets the active state of the whole list from that one index. Show keeps no memory of the
 * last call, so its result depends on the index alone. An empty list makes both methods return
 * early.
 */
#include "level/ShowHidePlatformer.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(ShowHidePlatformer)

void ShowHidePlatformer::Reflect(TypeBuilder<ShowHidePlatformer>& t) {
    t.Field("sound", &ShowHidePlatformer::sound)
        .Field("platformers", &ShowHidePlatformer::platformers)
        .Field("showTime", &ShowHidePlatformer::showTime)
        .Field("timer", &ShowHidePlatformer::timer)
        .Field("current", &ShowHidePlatformer::current)
        .Field("ASource", &ShowHidePlatformer::ASource);
}

void ShowHidePlatformer::Start() {
    timer = showTime;
    current = 0;
    Show(0);
}

void ShowHidePlatformer::Update() {
    if (platformers.empty()) return;
    timer -= Time::deltaTime();
    if (timer > 0) return;
    timer = showTime;
    current = (current + 1) % static_cast<int>(platformers.size());
    Show(current);
}

void ShowHidePlatformer::Show(int index) {
    const int n = static_cast<int>(platformers.size());
    // Leaves before the remainder by n would divide by zero. With n = 3 and index 0, previous is
    // (0 - 1 + 3) % 3 = 2: the last platform accompanies the first from the start.
    if (n == 0) return;
    // The one that stays is never turned off and on again, so what stands on it stays.
    const int previous = (index - 1 + n) % n;
    for (int i = 0; i < n; ++i)
        if (GameObject* o = platformers[i].Get()) o->SetActive(i == index || i == previous);
    if (AudioSource* source = ASource.Get(); source && !sound.empty()) source->PlayOneShot(sound, 1);
}

}  // namespace ms
