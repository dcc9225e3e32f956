#pragma once
// The number of the last level map the game ships ("Level Map 1" ... "Level Map N" with no
// gap), so tests about the end of the world follow the levels as they are added.
#include "core/LevelManager.h"
#include "platform/resources/Resources.h"

namespace ms::test {

inline int LastShippedLevel() {
    int n = 0;
    while (Resources::Exists(LevelManager::LevelResourceName(n + 1))) ++n;
    return n;
}

}  // namespace ms::test
