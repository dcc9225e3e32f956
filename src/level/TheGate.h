#pragma once
// A key-locked gate. From the moment it is active it looks for the player every 0.1 s
// within checkingRadius of its own position (on GameManager's player layer). When the
// player is there it shows buttonTrigger and asks OpenGate: a locked gate without the key
// says lockMessage (once per approach: the next try comes only after the player has left
// the radius and come back); with the key, the key is used up (the HUD is told), the
// gate unlocks and, 1 s later, the `gate` object slides up by moveY at `speed` units per
// second and stays open for good. An unlocked gate opens without a key.
#include "core/FloatingTextParameter.h"
#include "platform/audio/Audio.h"
#include "platform/math/Vec2.h"
#include "platform/render/SpriteAsset.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class SpriteRenderer;

class TheGate : public Component {
    MS_COMPONENT(TheGate, Component)
  public:
    static constexpr float kCheckInterval = 0.1f;  // seconds between looks for the player
    static constexpr float kOpenDelay = 1.f;       // seconds from unlocking to moving
    static constexpr float kArrived = 0.01f;       // world units

    Handle<GameObject> gate;  // the moving part
    float speed = 2;
    float moveY = 3;
    float checkingRadius = 0.2f;
    bool isLocked = false;
    Handle<GameObject> buttonTrigger;
    Handle<SpriteRenderer> statusDoorSr;
    SpriteAsset lockedSprite;
    SpriteAsset openImage;
    AudioClipRef soundOpen;
    AudioClipRef soundLocked;
    AudioClipRef soundUnlock;
    bool isOpening = false;
    Vec2 gateOriginalPos;  // the gate's position when created
    FloatingTextParameter lockMessage;
    FloatingTextParameter unlockMessage;

    // False for a locked gate while the player has no key; true (after using the key) else.
    bool OpenGate();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    static void Reflect(TypeBuilder<TheGate>& t);

  private:
    Routine CheckLoop();
    bool PlayerNear();
    void ShowButton(bool show);
    void Say(const FloatingTextParameter& message);

    RoutineHandle checking_;
};

}  // namespace ms
