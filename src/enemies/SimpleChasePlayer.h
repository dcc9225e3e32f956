#pragma once
// A chasing hazard (a boulder or a runaway cart): while the level is in play it rolls along
// its own x axis at `speed` units per second with its engine loop at volume 0.8 (silent when
// the level is not in play, and beyond hearDistance of the player). Switched on during play
// it fades in over 0.2 s and plays soundShowUp. When the player respawns at a checkpoint it
// goes back to where it started and switches off, so a chase is begun again by whatever
// switched it on.
#include "core/IListener.h"
#include "level/NearPlayerLoop.h"
#include "platform/audio/Audio.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class SpriteRenderer;

class SimpleChasePlayer : public Component, public IListener {
    MS_COMPONENT(SimpleChasePlayer, Component)
  public:
    static constexpr float kEngineVolume = 0.8f;
    static constexpr float kFadeIn = 0.2f;  // seconds
    static constexpr float kDegreesPerRadian = 57.29578f;

    float speed = 10;
    AudioClipRef soundShowUp;
    AudioClipRef engineSound;       // looping
    float hearDistance = 24;        // world units
    Handle<SpriteRenderer> sprite;  // the one on this object (or a child) when left empty
    float rollRadius = 0;           // world units; above 0 a sprite on a child rolls like a wheel

    Vec2 startPosition() const { return start_; }
    AudioSource* engine() const { return engine_.source(); }

    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override;
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    static void Reflect(TypeBuilder<SimpleChasePlayer>& t);

  private:
    Vec2 start_{};
    NearPlayerLoop engine_;
};

}  // namespace ms
