#pragma once
// A dark room's cover. ToTransparent: the cover is opaque until the player (on the layer
// "Player" or "IgnoreAll") enters its trigger, then fades out, and fades back in when the
// player leaves; ToFill: the reverse (the room darkens while the player is inside). Each
// change stops the running fade and fades over 0.5 s. The cover is the sprite renderer on
// the object, or without one its tile map renderer. Only the alpha is the room's: a
// sprite cover keeps its own tint (a dark tint over any opaque picture makes the cover).
#include "platform/math/Color.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class SpriteRenderer;
class TilemapRenderer;

class DarkRoomTrigger : public Component {
    MS_COMPONENT(DarkRoomTrigger, Component)
  public:
    enum class Type : int32_t { ToTransparent = 0, ToFill = 1 };
    static constexpr float kFadeTime = 0.5f;        // seconds
    static constexpr int kCoverSortingOrder = -10;  // a sprite cover's drawing order
    // The sorting layer drawn over the player and the pickups (the engine's "Foreground").
    static constexpr const char* kOverPlayerSortingLayer = "Foreground";

    Type type = Type::ToTransparent;
    bool overPlayer = false;  // draw a sprite cover over the player and everything in the room
    Handle<SpriteRenderer> spriteRenderer;
    Handle<TilemapRenderer> tilemap;
    Color color = Color::White();

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<DarkRoomTrigger>& t);

  private:
    static bool IsPlayerCollider(const Collider2D& other);
    void FadeTo(float alpha);

    RoutineHandle fading_;
};

}  // namespace ms

MS_ENUM_NAMES(ms::DarkRoomTrigger::Type, "ToTransparent", "ToFill")
