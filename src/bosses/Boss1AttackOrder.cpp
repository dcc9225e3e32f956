/*
 * Holds a boss's attack timetable, from reading its steps out of JSON to running them. Play checks
 * that there are steps and a boss, then starts Schedule, which walks `current` through the list
 * and calls StartAttack on BossTarget. Delays and picks draw from the one generator seeded in
 * Awake, so an added or removed draw shifts the later ones.
 */
#include "bosses/Boss1AttackOrder.h"

#include <nlohmann/json.hpp>

#include "bosses/BOSS_1.h"
#include "core/GameManager.h"
#include "level/LevelRandom.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace ms {

MS_REGISTER_COMPONENT(Boss1AttackOrder)

bool FieldCodec<AttackOrder>::Load(const json& j, AttackOrder& v, LoadContext& ctx) {
    if (!j.is_object()) return false;
    // Only keys that are present overwrite v, so a new step without delayMax keeps its default of
    // 2.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = true;
        if (it.key() == "delayMin")
            ok = FieldCodec<float>::Load(*it, v.delayMin, ctx);
        else if (it.key() == "delayMax")
            ok = FieldCodec<float>::Load(*it, v.delayMax, ctx);
        else if (it.key() == "attackRandomList")
            ok = FieldCodec<std::vector<Attacks>>::Load(*it, v.attackRandomList, ctx);
        else
            ctx.Error("unknown key '" + it.key() + "' (expected delayMin, delayMax, attackRandomList)");
        // Problems inside the object go to ctx, not into the return value, which is false only for
        // a non-object. An unknown key leaves ok true and so is not reported twice.
        if (!ok) ctx.Error("'" + it.key() + "' has the wrong type (" + detail::JsonTypeName(*it) + ")");
    }
    return true;
}

void FieldCodec<AttackOrder>::Save(const AttackOrder& v, json& out, SaveContext& ctx) {
    out = {{"delayMin", v.delayMin},
           {"delayMax", v.delayMax},
           {"attackRandomList", SaveValue(v.attackRandomList, ctx)}};
}

void Boss1AttackOrder::Reflect(TypeBuilder<Boss1AttackOrder>& t) {
    t.Field("BossTarget", &Boss1AttackOrder::BossTarget)
        .Field("attackOrders", &Boss1AttackOrder::attackOrders)
        .Field("current", &Boss1AttackOrder::current);
    t.Method("Play", &Boss1AttackOrder::Play);
}

void Boss1AttackOrder::Awake() {
    if (!BossTarget) BossTarget = GetComponent<BOSS_1>();
    random_.seed(LevelRandom::SeedFor(gameObject()));
}

void Boss1AttackOrder::Play() {
    // Stopped before the checks, so a Play that fails them leaves no earlier schedule running.
    StopRoutine(running_);
    if (attackOrders.empty()) {
        Log::Warning(LogPrefix() + ": attackOrders is empty; the boss never attacks");
        return;
    }
    if (!BossTarget) {
        Log::Error(LogPrefix() + ": BossTarget is not set and no BOSS_1 is on this object; no schedule runs");
        return;
    }
    running_ = StartRoutine(Schedule());
}

Routine Boss1AttackOrder::Schedule() {
    for (;;) {
        // `current` can be set from outside: 7 in a list of three starts again at 0, and so does a
        // negative value.
        if (current < 0 || current >= static_cast<int>(attackOrders.size())) current = 0;
        const AttackOrder& step = attackOrders[static_cast<size_t>(current)];
        // If delayMax is below delayMin the range shrinks to one value: 3 and 2 give exactly 3 s.
        co_await WaitForSeconds{
            LevelRandom::Range(random_, step.delayMin, std::max(step.delayMin, step.delayMax))};
        for (;;) {
            BOSS_1* boss = BossTarget.Get();
            if (!boss || boss->isDead) co_return;  // nothing more to schedule: the same as waiting forever
            const GameManager* gm = GameManager::Instance.Get();
            const bool playing = gm && gm->State == GameManager::GameState::Playing;
            if (playing && boss->isPlayerInRange && !boss->isMeleeAttacking) break;
            co_await NextFrame{};
        }
        // Looked up again by index, because the reference `step` would dangle if the vector had
        // reallocated during the waits.
        const AttackOrder& now = attackOrders[static_cast<size_t>(current)];
        if (!now.attackRandomList.empty()) {
            // Both bounds are inclusive, hence size - 1, which an empty list would wrap to a huge
            // number. An attack listed twice among three entries is picked two times in three.
            std::uniform_int_distribution<size_t> pick(0, now.attackRandomList.size() - 1);
            last_ = now.attackRandomList[pick(random_)];
            // Still set, because nothing has been awaited since the check in the loop above.
            BOSS_1* boss = BossTarget.Get();
            ++started_;
            boss->StartAttack(static_cast<int>(last_));
            if (last_ == Attacks::ThrowStone) co_await WaitForSeconds{1};
            while ((boss = BossTarget.Get()) && boss->isAttackRunning()) co_await NextFrame{};
        }
        // Wraps round: after index 2 of three steps comes 0, and a single step repeats itself.
        current = (current + 1) % static_cast<int>(attackOrders.size());
    }
}

}  // namespace ms
