#pragma once
// The player's trigger contacts, answered from this object's side: the player's box is
// one solid collider, so the objects it meets report the touch themselves and this relay
// makes the calls the player's trigger area makes, in the same order and only while the
// player is playing. When the playing player enters: TriggerEvent.OnContactPlayer,
// ScrollItem.Collect, a "Checkpoint" tag stores the respawn point (the ground found by a
// ray 100 units straight down from the object, or the object's own position over a pit),
// a "DeadZone" tag ends the run. While the player stays (trigger or solid contact), from
// the frame it enters on: ItemType.Collect. Every call is one the receivers guard themselves (once only), so the
// relay and the player's own contact handling may both make them.
//
// With bumpBlocks (on a sensor just under a block) it also runs the player's head check
// every frame the player's motor reports a ceiling: three rays 0.5 units straight up
// from the left end, middle and right end of the top of the player's box against the
// layer "Platform"; each Block hit that is ready and has hits left is bumped, each
// BrokenTreasure opened.
#include "platform/scene/Component.h"

namespace ms {

class Player;

class PlayerContactRelay : public Component {
    MS_COMPONENT(PlayerContactRelay, Component)
  public:
    static constexpr float kCheckpointRay = 100;  // world units
    static constexpr float kHeadRay = 0.5f;       // world units

    Handle<GameObject> target;  // whose components answer; this object when unset
    bool bumpBlocks = false;

    // The player's head check, as described above.
    static void CheckBlock(Player& player);

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;
    void OnCollisionStay2D(const Collision2D& collision) override;
    static void Reflect(TypeBuilder<PlayerContactRelay>& t);

  private:
    GameObject& Target() const;
    void Stay(Player& player);
};

}  // namespace ms
