/*
 * Compares the player's position with a list of objects on a timer that IPlay starts and IGameOver
 * cancels. Start fills the list if it is empty, and CheckRange switches its objects.
 */
#include "level/SetActiveObjInRange.h"

#include <cmath>

#include "level/LevelPlayer.h"
#include "platform/scene/Reflect.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(SetActiveObjInRange)

void SetActiveObjInRange::Reflect(TypeBuilder<SetActiveObjInRange>& t) {
    t.Field("distanceActiveContainer", &SetActiveObjInRange::distanceActiveContainer)
        .Field("listObj", &SetActiveObjInRange::listObj);
    t.Method("CheckRange", &SetActiveObjInRange::CheckRange);
}

void SetActiveObjInRange::Start() {
    if (listObj.empty()) AddDescendants(transform());
}

void SetActiveObjInRange::AddDescendants(Transform& t) {
    for (Transform* child : t.children()) {
        // Nested objects go into the same flat list, so each is later judged by its own position,
        // not its parent's.
        listObj.emplace_back(&child->gameObject());
        AddDescendants(*child);
    }
}

void SetActiveObjInRange::IPlay() {
    // Cancelling first keeps a second IPlay from leaving two timers running.
    CancelInvoke("CheckRange");
    InvokeRepeating("CheckRange", 0, kCheckInterval);
}

void SetActiveObjInRange::IGameOver() {
    CancelInvoke("CheckRange");
}

void SetActiveObjInRange::CheckRange() {
    if (!LevelPlayer::GameIsPlaying()) return;
    const Player* player = LevelPlayer::Find(scene());
    if (!player) return;
    const Vec2 p = player->transform().position();
    for (const Handle<GameObject>& h : listObj) {
        GameObject* o = h.Get();
        if (!o) continue;
        const Vec2 at = o->transform().position();
        // The zone is a square: with a distance of 20, an object 19 away on both axes is near,
        // though about 26.9 away in a straight line. Exactly 20 on either axis is out.
        const bool near = std::fabs(at.x - p.x) < distanceActiveContainer &&
                          std::fabs(at.y - p.y) < distanceActiveContainer;
        if (o->activeSelf() != near) o->SetActive(near);
    }
}

}  // namespace ms
