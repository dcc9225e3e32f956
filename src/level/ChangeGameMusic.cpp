/*
 * Switches the looping music once, when a collider whose object carries an IPlayer enters the
 * trigger.
 */
#include "level/ChangeGameMusic.h"

#include "audio/SoundManager.h"
#include "core/IPlayer.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(ChangeGameMusic)

void ChangeGameMusic::Reflect(TypeBuilder<ChangeGameMusic>& t) {
    t.Field("gameMusic", &ChangeGameMusic::gameMusic);
}

void ChangeGameMusic::OnTriggerEnter2D(Collider2D& other) {
    if (isWorked_) return;
    if (!other.gameObject().GetComponent<IPlayer>()) return;
    // Set only after the player test, so another object passing through first does not use up the
    // change.
    isWorked_ = true;
    SoundManager::PlayMusic(gameMusic, true);
}

}  // namespace ms
