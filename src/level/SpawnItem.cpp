/*
 * Does all its work in Start: seeds the generator, throws the body and schedules the removal,
 * which also happens when there is no body to throw.
 */
#include "level/SpawnItem.h"

#include "level/LevelRandom.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(SpawnItem)

void SpawnItem::Reflect(TypeBuilder<SpawnItem>& t) {
    t.Field("timeToLive", &SpawnItem::timeToLive)
        .Field("minForce", &SpawnItem::minForce)
        .Field("maxForce", &SpawnItem::maxForce);
}

void SpawnItem::Start() {
    random_.seed(LevelRandom::SeedFor(gameObject()));
    // Braces evaluate left to right, so x takes the first draw and y the second; swapping them
    // would change the throw for a given seed.
    if (Rigidbody2D* body = GetComponent<Rigidbody2D>())
        body->velocity = {LevelRandom::Range(random_, minForce.x, maxForce.x),
                          LevelRandom::Range(random_, minForce.y, maxForce.y)};
    else
        Log::Warning("SpawnItem '" + gameObject().name() + "': no Rigidbody2D to throw");
    scene().Destroy(&gameObject(), timeToLive);
}

}  // namespace ms
