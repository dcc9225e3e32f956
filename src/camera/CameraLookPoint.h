#pragma once
// A trigger that, the first time the player enters it, takes the camera away to show a
// point of interest: it may lock the arena's left and right limits, freezes the player and
// the controls, glides the camera to the point and back, walks the player to a spot, opens
// a gate and switches the music, then gives everything back. It never fires again.
//
// Speeds are progress per second of each glide (1 = one second for the whole way).
#include "platform/audio/AudioSource.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace ms {

class IPlayer;

class CameraLookPoint : public Component {
    MS_COMPONENT(CameraLookPoint, Component)
  public:
    bool setCameraLimitMin = true;
    bool setCameraLimitMax = true;
    bool movePlayerToPoint = true;
    bool activeGate = true;
    bool changeGameMusic = true;
    AudioClipRef soundShowUp;
    Vec2 mainCameraStartPoint;
    float cameraMoveToSpeed = 1;
    float cameraMoveBackSpeed = 2;
    Handle<GameObject> targetCameraLook;
    Handle<GameObject> limitMinPos;
    Handle<GameObject> limitMaxPos;
    float movePlayerSpeed = 1.5f;
    Handle<GameObject> movePlayerToPointPos;
    float delayGate = 1;
    Handle<GameObject> theGate;
    AudioClipRef newMusic;
    bool isWorked = false;

    void OnTriggerEnter2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<CameraLookPoint>& t);

  private:
    Routine LookCo();
    IPlayer* ThePlayer() const;
    IPlayer* HeldPlayer() const;
    // The parts of the menus and of enemy groups this reaches by name.
    void TurnController(bool on);
    void ShowWarning(bool show);

    Handle<Component> player_;  // the held player, implements IPlayer
};

}  // namespace ms
