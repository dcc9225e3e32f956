/*
 * Drives two platforms by equal and opposite vertical steps. PlayerStandOn and PlayerLeave only
 * set flags; Update reads them, cuts the frame's step to the distance left and gives it to
 * MovePair, which moves the rising side and then the sinking one through MoveOne. isLimited parks
 * the pulley at a limit or at its starting heights, and Update does nothing more until the next
 * load or release clears it.
 */
#include "level/TruckleController.h"

#include "level/LevelPlayer.h"
#include "mechanics/RaycastController.h"
#include "mechanics/SimpleGravityObject.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(TruckleController)

void TruckleController::Reflect(TypeBuilder<TruckleController>& t) {
    t.Field("firstPlatform", &TruckleController::firstPlatform)
        .Field("secondPlatform", &TruckleController::secondPlatform)
        .Field("limitLeftPoint", &TruckleController::limitLeftPoint)
        .Field("limitRightPoint", &TruckleController::limitRightPoint)
        .Field("speedHasPlayer", &TruckleController::speedHasPlayer)
        .Field("speedNoPlayer", &TruckleController::speedNoPlayer)
        .Field("originalLeftPoint", &TruckleController::originalLeftPoint)
        .Field("originalRightPoint", &TruckleController::originalRightPoint)
        .Field("isPlayerStand", &TruckleController::isPlayerStand)
        .Field("isPlayerStandOnRight", &TruckleController::isPlayerStandOnRight)
        .Field("isLimited", &TruckleController::isLimited)
        .Field("isObjectStandingOn", &TruckleController::isObjectStandingOn)
        .Field("passengerMask", &TruckleController::passengerMask);
}

void TruckleController::Start() {
    if (GameObject* a = firstPlatform.Get()) originalLeftPoint = a->transform().position();
    if (GameObject* b = secondPlatform.Get()) originalRightPoint = b->transform().position();
}

void TruckleController::PlayerStandOn(bool isRight, bool isObjectStand) {
    if (isPlayerStand) return;  // the side loaded first keeps the pulley
    isPlayerStand = true;
    isLimited = false;
    isPlayerStandOnRight = isRight;
    isObjectStandingOn = isObjectStand;
}

void TruckleController::PlayerLeave() {
    isPlayerStand = false;
    // Cleared so that a pulley parked at its limit starts drifting back once the load is gone.
    isLimited = false;
    isObjectStandingOn = false;
}

bool TruckleController::MoveOne(GameObject& platform, PassengerCarrier& carrier, float dy) {
    if (dy == 0) return true;
    // Only a platform with a RaycastController can report a blocked move. One without it is
    // shifted directly, takes no riders along here and counts as moved.
    if (auto* box = platform.GetComponent<RaycastController>())
        return carrier.Carry(*box, {0, dy}, passengerMask);
    platform.transform().Translate({0, dy});
    return true;
}

bool TruckleController::MovePair(float dy) {
    GameObject* a = firstPlatform.Get();
    GameObject* b = secondPlatform.Get();
    if (!a || !b) return false;
    // The rising side first: when it may not move, neither does the rope.
    if (dy > 0) return MoveOne(*a, firstCarrier_, dy) && MoveOne(*b, secondCarrier_, -dy);
    // Here dy is zero or negative, so the second platform rises. The && keeps the sinking side
    // still when the rising one is blocked: for dy = -0.04 the second tries +0.04, and if that
    // fails the first does not move.
    return MoveOne(*b, secondCarrier_, -dy) && MoveOne(*a, firstCarrier_, dy);
}

void TruckleController::Update() {
    if (isLimited) return;
    GameObject* a = firstPlatform.Get();
    GameObject* b = secondPlatform.Get();
    if (!a || !b) return;
    const float dt = Time::deltaTime();
    if (isPlayerStand) {
        Player* player = LevelPlayer::Find(scene());
        // While the player holds the pulley but is off the ground, it stands still instead of
        // drifting back; the drift begins only after PlayerLeave. A crate load skips this test.
        if (!isObjectStandingOn && !(player && player->isGrounded())) return;
        const float d = speedHasPlayer * dt;
        if (!isPlayerStandOnRight) {
            GameObject* limit = limitRightPoint.Get();
            const float room = limit ? limit->transform().position().y - b->transform().position().y : d;
            // The last step is cut to land on the limit: with the limit at y = 5, the platform at
            // 4.97 and d = 0.04, it moves 0.03 and parks. A platform already at or above its limit
            // has no room, so it parks without moving.
            const float step = room < d ? room : d;
            if (step > 0) MovePair(-step);
            if (step >= room) isLimited = true;
        } else {
            GameObject* limit = limitLeftPoint.Get();
            const float room = limit ? limit->transform().position().y - a->transform().position().y : d;
            const float step = room < d ? room : d;
            // Mirror of the case above: a positive step raises the first platform and lowers the
            // second.
            if (step > 0) MovePair(step);
            if (step >= room) isLimited = true;
        }
        return;
    }
    // Unloaded: back towards the starting heights.
    const float d = speedNoPlayer * dt;
    // The first platform alone measures the way back; the second follows because both move by the
    // same amount.
    const float gap = originalLeftPoint.y - a->transform().position().y;
    if (gap == 0) {
        isLimited = true;
        return;
    }
    // Limited in both directions so the start height is not overshot. With d = 0.02, a gap of 0.5
    // gives 0.02, -0.5 gives -0.02 and -0.01 gives -0.01.
    const float step = gap > 0 ? (gap < d ? gap : d) : (-gap < d ? gap : -d);
    // A blocked move leaves isLimited false, so the return is tried again next frame. The exact
    // comparison works because the final step is a copy of gap.
    if (MovePair(step) && step == gap) isLimited = true;
}

}  // namespace ms
