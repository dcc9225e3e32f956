/*
 * Drives a hazard straight ahead without steering towards the player. Awake records the start
 * position and sets up the engine loop, OnEnable stages the entrance, and Update moves, rolls and
 * feeds the loop. IOnRespawn returns the hazard to the recorded start for another run.
 */
#include "enemies/SimpleChasePlayer.h"

#include "audio/SoundManager.h"
#include "camera/MMFade.h"
#include "enemies/Enemy.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(SimpleChasePlayer)

void SimpleChasePlayer::Reflect(TypeBuilder<SimpleChasePlayer>& t) {
    t.Field("speed", &SimpleChasePlayer::speed)
        .Field("soundShowUp", &SimpleChasePlayer::soundShowUp)
        .Field("engineSound", &SimpleChasePlayer::engineSound)
        .Field("hearDistance", &SimpleChasePlayer::hearDistance)
        .Field("sprite", &SimpleChasePlayer::sprite)
        .Field("rollRadius", &SimpleChasePlayer::rollRadius);
}

void SimpleChasePlayer::Awake() {
    start_ = transform().position();
    if (!sprite) sprite = gameObject().GetComponentInChildren<SpriteRenderer>(true);
    engine_.Start(*this, engineSound);
}

void SimpleChasePlayer::OnEnable() {
    if (!Enemy::LevelPlaying()) return;
    if (SpriteRenderer* s = sprite.Get()) {
        const Color c = s->color;
        s->color = Color{c.r, c.g, c.b, 0};
        // The fade ends at alpha 1, whatever alpha the sprite had before.
        StartRoutine(MMFade::FadeSpriteRenderer(sprite, kFadeIn, Color{c.r, c.g, c.b, 1}));
    }
    SoundManager::PlaySfx(soundShowUp);
}

void SimpleChasePlayer::Update() {
    const bool playing = Enemy::LevelPlaying();
    if (playing) {
        // One step drives both move and roll: 0.1 units at rollRadius 1 is 0.1 radians, about 5.7
        // degrees clockwise. Only a child is rolled, since turning this object would turn right()
        // and bend its path.
        const float step = speed * Time::deltaTime();
        transform().Translate(transform().right() * step);
        // A boulder's sprite on a child rolls with it: the arc it turns is the way it went.
        if (SpriteRenderer* s = sprite.Get(); s && rollRadius > 0 && &s->gameObject() != &gameObject())
            s->transform().Rotate(-step / rollRadius * kDegreesPerRadian);
    }
    // Called when not playing as well, so that the loop can fall silent.
    engine_.Check(*this, transform().position(), playing, kEngineVolume, hearDistance);
}

void SimpleChasePlayer::IOnRespawn() {
    transform().SetPosition(start_);
    gameObject().SetActive(false);
}

}  // namespace ms
