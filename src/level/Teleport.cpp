/*
 * Picks the opposite end of a pair by comparing the entered point with position1, then hands the
 * move itself to the player's operations.
 */
#include "level/Teleport.h"

#include "audio/SoundManager.h"
#include "core/ILevelPlayer.h"
#include "level/LevelPlayer.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(Teleport)

void Teleport::Reflect(TypeBuilder<Teleport>& t) {
    t.Field("position1", &Teleport::position1)
        .Field("position2", &Teleport::position2)
        .Field("teleportTimer", &Teleport::teleportTimer)
        .Field("sound", &Teleport::sound);
}

void Teleport::TeleportPlayer(Vec2 currentPos) {
    SoundManager::PlaySfx(sound);
    GameObject* first = position1.Get();
    GameObject* second = position2.Get();
    // A squared distance below 1e-10 means closer than 0.00001 units, so callers must pass the
    // end's own position. A point 0.01 away gives 0.0001 and counts as the other end.
    const bool fromFirst = first && (currentPos - first->transform().position()).SqrLength() < 1e-10f;
    GameObject* destination = fromFirst ? second : first;
    // Without position1 every entry stops here; without position2, only an entry from position1
    // does.
    if (!destination) {
        Log::Warning("Teleport '" + gameObject().name() + "': position1 and position2 must both be set");
        return;
    }
    Player* player = LevelPlayer::Find(scene());
    if (!player) return;
    if (ILevelPlayer* ops = LevelPlayer::Operations(*player, *this, "Teleport"))
        ops->Teleport(*destination, teleportTimer);
}

}  // namespace ms
