#pragma once
// The fighting and skill operations of the player character that the input router passes
// on: the melee combo, the dart throw, the timed skills and the hiding skill. The player
// component implements them; the router asks the player's object for "the first component
// implementing IPlayerAbilities", so the movement operations (called on Player itself)
// and these always reach the same character.
namespace ms {

class IPlayerAbilities {
  public:
    virtual ~IPlayerAbilities() = default;
    virtual void MeleeAttack() = 0;
    // `power`: a power dart instead of a normal one.
    virtual void RangeAttack(bool power) = 0;
    // Each returns whether the skill started (false: not available now, e.g. cooling down
    // or already running), so a skill button starts its cooldown only on true.
    virtual bool BeginSkillA() = 0;
    virtual bool BeginSkillB() = 0;
    virtual bool BeginSkillHide() = 0;
    // Ends the hiding skill early.
    virtual void HidingOff() = 0;
};

}  // namespace ms
