/*
 * Control passes along a chain: Start builds the row and starts WatchCo, which on seeing the hero
 * starts FireCo, which launches the spears one by one. Launch only fills a spear's path and marks
 * it moving; Update does the travelling, so several spears can be under way at once. They share
 * spears_, which is filled in Start and not resized afterwards. All travel is in local positions,
 * so the spears follow the trap if it moves.
 */
#include "level/SpearTrap.h"

#include "audio/SoundManager.h"
#include "level/LevelPlayer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(SpearTrap)

void SpearTrap::Reflect(TypeBuilder<SpearTrap>& t) {
    t.Field("spearObj", &SpearTrap::spearObj)
        .Field("numberOfSpear", &SpearTrap::numberOfSpear)
        .Field("widthOfSpear", &SpearTrap::widthOfSpear)
        .Field("arrangeToRight", &SpearTrap::arrangeToRight)
        .Field("offset", &SpearTrap::offset)
        .Field("localWaypoints0", &SpearTrap::localWaypoints0)
        .Field("localWaypoints1", &SpearTrap::localWaypoints1)
        .Field("localWaypoints", &SpearTrap::localWaypoints)
        .Field("speed", &SpearTrap::speed)
        .Field("delayWarning", &SpearTrap::delayWarning)
        .Field("delayPerSpear", &SpearTrap::delayPerSpear)
        .Field("sound", &SpearTrap::sound)
        .Field("checkSize", &SpearTrap::checkSize)
        .Field("checkOffset", &SpearTrap::checkOffset);
}

std::vector<GameObject*> SpearTrap::Spears() const {
    std::vector<GameObject*> out;
    for (const Spear& s : spears_) out.push_back(s.object.Get());
    return out;
}

void SpearTrap::SetCollidersEnabled(GameObject& spear, bool on) {
    for (Collider2D* c : spear.GetComponentsInChildren<Collider2D>(true)) c->SetEnabled(on);
}

void SpearTrap::Start() {
    if (!spearObj) return;
    const Vec2 along{arrangeToRight ? 1.f : -1.f, 0};
    for (int i = 0; i < numberOfSpear; ++i) {
        const Vec2 lift = i == 0 ? kFirstLift : (i == 1 ? kSecondLift : Vec2{});
        // With the defaults the row grows left: spear 2 stands 0.6 to the left of offset, without
        // lift.
        const Vec2 at =
            transform().position() + offset + along * (widthOfSpear * static_cast<float>(i)) + lift;
        GameObject* spear = Instantiate(scene(), spearObj, at, 0, &transform());
        if (!spear) continue;
        SetCollidersEnabled(*spear, false);
        // The local position is taken with the lift included, so the paths of the first two spears
        // count from their raised pose.
        spears_.push_back({spear, spear->transform().localPosition(), {}, false});
    }
    StartRoutine(WatchCo());
}

// The first look happens at once, later ones at the interval. The routine ends after starting
// FireCo, which is what limits the trap to one firing.
Routine SpearTrap::WatchCo() {
    const LayerMask hero = LevelPlayer::PlayerMask();
    while (!Physics2D::OverlapBox(scene(), transform().position() + checkOffset, checkSize, 0, hero))
        co_await WaitForSeconds{kCheckInterval};
    triggered_ = true;
    StartRoutine(FireCo());
}

Routine SpearTrap::FireCo() {
    for (size_t i = 0; i < spears_.size(); ++i) {
        SoundManager::PlaySfx(sound);
        Launch(spears_[i], i == 0 ? localWaypoints0 : (i == 1 ? localWaypoints1 : localWaypoints));
        // With the defaults and five spears the launches come at about 0, 0.5, 1, 1.1 and 1.2 s. A
        // destroyed spear still takes its sound and its wait.
        co_await WaitForSeconds{i < 2 ? delayWarning : delayPerSpear};
    }
}

void SpearTrap::Launch(Spear& spear, const std::vector<Vec2>& waypoints) {
    GameObject* o = spear.object.Get();
    if (!o) return;
    // Colliders go on even when the path is empty; such a spear becomes harmful where it stands.
    SetCollidersEnabled(*o, true);
    spear.path.clear();
    for (const Vec2& p : waypoints) spear.path.push_back(spear.home + p);
    spear.moving = !spear.path.empty();
}

void SpearTrap::Update() {
    const float step = speed * Time::deltaTime();
    for (Spear& spear : spears_) {
        GameObject* o = spear.object.Get();
        if (!spear.moving || !o) continue;
        Transform& t = o->transform();
        float left = step;
        // A fast spear may pass several close points in one frame.
        while (!spear.path.empty()) {
            const Vec2 to = spear.path.front();
            const Vec2 gap = to - t.localPosition();
            const float d = gap.Length();
            // With 0.2 to travel and points 0.05 and then 0.1 ahead, both are reached and the
            // remaining 0.05 goes towards the third. A point at distance 0 is never greater than
            // what is left, so it is dropped without a division by zero.
            if (d > left) {
                t.SetLocalPosition(t.localPosition() + gap * (left / d));
                break;
            }
            t.SetLocalPosition(to);
            left -= d;
            spear.path.erase(spear.path.begin());
        }
        spear.moving = !spear.path.empty();
    }
}

}  // namespace ms
