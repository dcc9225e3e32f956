#pragma once
// The object the hero's hiding skill spawns and hides in. The hero starts its count and may
// end it early; the object gives the hero back (ILevelPlayer::SkillHidingEnd) either way.
namespace ms {

class IHidingObject {
  public:
    virtual ~IHidingObject() = default;
    // Starts counting `seconds` down; the hero comes back when the count runs out.
    virtual void BeginCountingDown(float seconds) = 0;
    // Ends the hiding now.
    virtual void Done() = 0;
};

}  // namespace ms
