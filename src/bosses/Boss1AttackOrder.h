#pragma once
// The first boss's attack schedule: a list of steps run in order and then from the start
// again. A step waits a random delay in [delayMin, delayMax], then until the boss has the
// player in range and is not punching (and the level is being played), then starts one
// attack picked at random from its list and waits until that attack is over. `None` in a
// list is a step that only waits.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class BOSS_1;

enum class Attacks : int32_t {
    None = 0,
    Disappear = 1,
    ThrowStone = 2,
    SpeedAttack = 3,
    SuperAttack = 4,
    FallingObjAttack = 5,
    FlyingAttack = 6,
    FlyingThrow = 7,
    FlyingSpreadBullet = 8,
    TornadoAttack = 9,
    Boomerang = 10,
};

struct AttackOrder {
    float delayMin = 1;
    float delayMax = 2;
    std::vector<Attacks> attackRandomList;
    bool operator==(const AttackOrder&) const = default;
};

template <>
struct FieldCodec<AttackOrder> {
    static constexpr const char* name = "attack order {\"delayMin\", \"delayMax\", \"attackRandomList\"}";
    static bool Load(const json& j, AttackOrder& v, LoadContext& ctx);
    static void Save(const AttackOrder& v, json& out, SaveContext& ctx);
};

class Boss1AttackOrder : public Component {
    MS_COMPONENT(Boss1AttackOrder, Component)
  public:
    Handle<BOSS_1> BossTarget;  // the one on this object when left empty
    std::vector<AttackOrder> attackOrders;
    int current = 0;

    // Starts the schedule anew at the step `current` (a running one is stopped).
    void Play();
    // The attack picked last (None before the first) and how many picks were made, a None
    // included.
    Attacks lastAttack() const { return last_; }
    int attacksPicked() const { return started_; }

    void Awake() override;
    static void Reflect(TypeBuilder<Boss1AttackOrder>& t);

  private:
    Routine Schedule();
    RoutineHandle running_;
    std::mt19937 random_;
    Attacks last_ = Attacks::None;
    int started_ = 0;
};

}  // namespace ms

MS_ENUM_NAMES(ms::Attacks, "None", "Disappear", "ThrowStone", "SpeedAttack", "SuperAttack",
              "FallingObjAttack", "FlyingAttack", "FlyingThrow", "FlyingSpreadBullet", "TornadoAttack",
              "Boomerang")
