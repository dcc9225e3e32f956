/*
 * Publishes a set of tunable starting amounts and prices through a static Instance. Reflect
 * exposes each number by name, and the initialisers in the header apply until one is changed.
 * Awake sets Instance before Start marks the object to outlive its scene. Readers must accept a
 * null Instance, as GameManager::AddBullet does.
 */
#include "core/DefaultValue.h"

#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(DefaultValue)

void DefaultValue::Reflect(TypeBuilder<DefaultValue>& t) {
    t.Field("defaultLives", &DefaultValue::defaultLives)
        .Field("defaultCoin", &DefaultValue::defaultCoin)
        .Field("defaultBulletMax", &DefaultValue::defaultBulletMax)
        .Field("defaultBullet", &DefaultValue::defaultBullet)
        .Field("defaultPowerBullet", &DefaultValue::defaultPowerBullet)
        .Field("defaultGodItem", &DefaultValue::defaultGodItem)
        .Field("livePrice", &DefaultValue::livePrice)
        .Field("bulletPrice", &DefaultValue::bulletPrice)
        .Field("powerBulletPrice", &DefaultValue::powerBulletPrice)
        .Field("godPrice", &DefaultValue::godPrice)
        .Field("char2Price", &DefaultValue::char2Price)
        .Field("char3Price", &DefaultValue::char3Price);
}

void DefaultValue::Awake() {
    Instance = this;
}

void DefaultValue::Start() {
    scene().DontDestroyOnLoad(gameObject());
}

}  // namespace ms
