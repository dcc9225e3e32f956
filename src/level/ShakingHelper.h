#pragma once
// Shakes an object in place: each frame the target stands at the pose it had when the shake
// began plus a random offset (position within `intensity` units, angle within
// intensity x wide, read as a rotation of that many half-radians), and the intensity drops by
// `shakeDecay` per frame. A looping shake starts its intensity again when it runs out, until
// StopShake; then the running round fades out by itself.
//
// Enemies shake with it while shocked. When a round ends, or the shaker is switched off in
// the middle of one (the enemy's recovery stops and disables it), the target is put back at
// the pose it started from, so a shake never leaves a body displaced or tilted.
#include <random>

#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"

namespace ms {

class ShakingHelper : public Component {
    MS_COMPONENT(ShakingHelper, Component)
  public:
    bool playOnStart = false;
    AudioClipRef sound;           // played when a shake starts
    float shakeDecay = 0.02f;     // intensity lost per frame
    float shakeIntensity = 0.2f;  // world units at the start of a round
    float wide = 0.2f;            // share of the intensity that turns the target
    Handle<GameObject> Target;    // itself when left empty
    bool Shaking = false;
    bool isLoop = false;

    // Ignored while a shake is running.
    void DoShake(bool loop);
    // Ends looping; the current round fades out.
    void StopShake();

    // The intensity of the running round (0 when still).
    float currentIntensity() const { return intensity_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<ShakingHelper>& t);

  private:
    void Restore();

    float decay_ = 0;
    float intensity_ = 0;
    Vec2 startPosition_;
    float startRotation_ = 0;
    std::mt19937 random_;
};

}  // namespace ms
