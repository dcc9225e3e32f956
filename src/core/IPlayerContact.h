#pragma once
// What a level object does when the playing hero touches it. The hero calls every
// component of the touched object that implements this, so it needs to know no level
// class: pickups, scrolls, checkpoints' companions and zones implement the part they need.
// Both are called only while the hero is playing; the frame of entering is a frame of
// staying as well, so a pickup that collects on stay is taken at once.
namespace ms {

class IPlayerContact {
  public:
    virtual ~IPlayerContact() = default;
    // Once per entry of the hero's box into the object's collider.
    virtual void OnPlayerContactEnter() {}
    // Every physics step the hero's box stays in the collider, the entry step included.
    virtual void OnPlayerContactStay() {}
};

}  // namespace ms
