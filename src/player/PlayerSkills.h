#pragma once
// The hero's timed overlays and skills: god mode (blinking or an effect for `godTimer`
// seconds, hits turned back on enemies), the speed boost, the teleport fade, the triple
// darts, skill A (the dimmed pose and its shot), skill B and the hiding skill.
//
// Every timed overlay is a routine of the Player component, started with its bodies here:
// death stops them all at once (OnRoutinesStopped), and so does deactivating the object
// (the hiding skill), which is why OnDisable undoes what their ends would have undone.
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Handle.h"

namespace ms {

class GameObject;
class Player;
class RangeAttack;

class PlayerSkills {
  public:
    explicit PlayerSkills(Player& hero) : hero_(hero) {}
    PlayerSkills(const PlayerSkills&) = delete;
    PlayerSkills& operator=(const PlayerSkills&) = delete;

    void InitGodmode();
    void SpeedBoost(float Xspeed, float time, bool allowEffect);
    void Teleport(GameObject& newPos, float timer);
    void SetTripleDarts();
    // BeginSkillA and BeginSkillHide refuse (false) while either skill runs or the shield is up.
    bool BeginSkillA();
    void AnimSkillActionA();
    bool BeginSkillB();
    bool BeginSkillHide();
    void HidingOff();
    void SkillHidingEnd();

    // Death has stopped every routine of the hero: forgets them, ending a skill A cut short.
    void OnRoutinesStopped();
    // Ends god mode and the speed boost's effects at once (death, respawn).
    void EndOverlays();
    // The object went inactive and its routines were stopped: undoes what their ends would.
    void OnDisable();

  private:
    Routine GodModeCo();
    Routine SpeedBoostCo(bool allowEffect);
    Routine TeleportCo(Handle<GameObject> newPos, Vec2 fallback, float timer);
    Routine SkillACo();
    void EndSkillA();
    void SetBodyAlpha(float alpha);
    void SetGodSoundVolume(float volume);
    ms::RangeAttack* FindRangeAttack();

    Player& hero_;
    RoutineHandle godMode_;
    RoutineHandle teleport_;
    RoutineHandle skillA_;
    int speedBoosts_ = 0;  // speed boost routines running
};

}  // namespace ms
