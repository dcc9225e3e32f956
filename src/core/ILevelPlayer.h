#pragma once
// What the level objects ask of the player character beyond moving it: health from a
// heart, the triple dart, the speed boost, god mode, the teleport transition and the end
// of the hiding skill. The player component implements it; the level objects ask the
// player's object for "the first component implementing ILevelPlayer", and a player
// without one has the request skipped with one warning naming the object that asked.
namespace ms {

class GameObject;

class ILevelPlayer {
  public:
    virtual ~ILevelPlayer() = default;
    // Health := min(Health + hearthToGive, maxHealth). instigator: the pickup, valid only
    // during the call.
    virtual void GiveHealth(int hearthToGive, GameObject* instigator) = 0;
    // Three darts per normal throw from now on.
    virtual void SetTripleDarts() = 0;
    // Runs Xspeed times as fast for `time` seconds; allowEffect: the ghost trail meanwhile.
    virtual void SpeedBoost(float Xspeed, float time, bool allowEffect) = 0;
    // Starts god mode unless it is already running.
    virtual void InitGodmode() = 0;
    // Whether god mode runs now (a stand-in without one answers no).
    virtual bool IsGodMode() const { return false; }
    // Fades out, moves to newPos's position, waits `timer` seconds, fades in; the player is
    // not playing meanwhile. newPos is valid only during the call.
    virtual void Teleport(GameObject& newPos, float timer) = 0;
    // Leaves the hiding skill: the skill sound, the hiding flag cleared, the player's
    // object active again.
    virtual void SkillHidingEnd() = 0;
};

}  // namespace ms
