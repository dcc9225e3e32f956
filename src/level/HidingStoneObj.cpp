/*
 * Swaps the player for the stone and back. Start hides the player but starts no count; that takes
 * a call to BeginCountingDown, which runs CountDown. Done ends the hiding, whether the count or an
 * outside caller reaches it, and done_ lets it take effect once.
 */
#include "level/HidingStoneObj.h"

#include "core/ILevelPlayer.h"
#include "level/LevelPlayer.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(HidingStoneObj)

void HidingStoneObj::Reflect(TypeBuilder<HidingStoneObj>& t) {
    t.Field("timer", &HidingStoneObj::timer)
        .Field("effect", &HidingStoneObj::effect)
        .Field("spawnOffset", &HidingStoneObj::spawnOffset)
        .Field("timerBar", &HidingStoneObj::timerBar);
    t.Method("BeginCountingDown", &HidingStoneObj::BeginCountingDown);
    t.Method("Done", &HidingStoneObj::Done);
}

void HidingStoneObj::BeginCountingDown(float newTimer) {
    timer = newTimer;
    // A second call restarts the count; were the old routine left running, both would lower
    // remaining_ and time would pass too fast.
    StopRoutine(counting_);
    counting_ = StartRoutine(CountDown());
}

void HidingStoneObj::Start() {
    if (Player* p = LevelPlayer::Find(scene())) p->gameObject().SetActive(false);
    SpawnEffect();
}

Routine HidingStoneObj::CountDown() {
    remaining_ = timer;
    for (;;) {
        // The bar is drawn before the end test, so the last pass shows it empty. With timer 10 and
        // 2.5 seconds left the scale is 0.25; a timer of 0 gives 0 and ends without waiting a
        // frame.
        if (GameObject* bar = timerBar.Get())
            bar->transform().SetLocalScale({timer > 0 ? remaining_ / timer : 0.f, 1});
        if (remaining_ <= 0) break;
        co_await NextFrame{};
        remaining_ -= Time::deltaTime();
        if (remaining_ < 0) remaining_ = 0;
    }
    Done();
}

void HidingStoneObj::Done() {
    if (done_) return;
    done_ = true;
    StopRoutine(counting_);
    if (Player* p = LevelPlayer::Find(scene())) {
        // Moved before it is brought back, so the player appears at the stone and not where it
        // vanished.
        p->transform().SetPosition(transform().position());
        if (ILevelPlayer* ops = LevelPlayer::Operations(*p, *this, "SkillHidingEnd"))
            ops->SkillHidingEnd();
        else
            p->gameObject().SetActive(true);  // never leave the player out of the world
    }
    SpawnEffect();
    scene().Destroy(&gameObject());
}

void HidingStoneObj::SpawnEffect() {
    if (effect) Instantiate(scene(), effect, transform().position() + spawnOffset);
}

}  // namespace ms
