/*
 * Locks or opens a world button once, in Start, by comparing its number with the furthest world
 * reached.
 */
#include "ui/MainMenu_World.h"

#include <algorithm>

#include "core/GlobalValue.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Button.h"

namespace ms {

MS_REGISTER_COMPONENT(MainMenu_World)

void MainMenu_World::Reflect(TypeBuilder<MainMenu_World>& t) {
    t.Field("worldNumber", &MainMenu_World::worldNumber).Field("Locked", &MainMenu_World::Locked);
}

int MainMenu_World::WorldReached() {
    // Level 10 gives (10 - 1) / 10 + 1 = 1 and level 11 gives 2; the max with 1 makes a saved 0
    // count as world 1.
    const int byLevel = (std::max(GlobalValue::LevelHighest(), 1) - 1) / kLevelsPerWorld + 1;
    return std::max(GlobalValue::GetInt(GlobalValue::WorldReached, 1), byLevel);
}

void MainMenu_World::Start() {
    const bool locked = isLocked();
    if (GameObject* cover = Locked.Get()) cover->SetActive(locked);
    if (locked)
        if (Button* b = gameObject().GetComponent<Button>()) b->interactable = false;
}

}  // namespace ms
