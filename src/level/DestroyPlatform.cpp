/*
 * Takes a platform through cracking, breaking and returning, as often as it is stood on.
 * StandOnEvent sets isWorking and starts CrumbleCo, which clears it at the very end, so contacts
 * during the cycle neither restart nor shorten it. SetWhole switches picture and collider together
 * in both directions. It works on the renderer, sprite and collider that Start stored.
 */
#include "level/DestroyPlatform.h"

#include "audio/SoundManager.h"
#include "core/SpawnSystemHelper.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"

namespace ms {

MS_REGISTER_COMPONENT(DestroyPlatform)

void DestroyPlatform::Reflect(TypeBuilder<DestroyPlatform>& t) {
    t.Field("crackedImage", &DestroyPlatform::crackedImage)
        .Field("timeLive", &DestroyPlatform::timeLive)
        .Field("destroyFX", &DestroyPlatform::destroyFX)
        .Field("smokeFX", &DestroyPlatform::smokeFX)
        .Field("contactSound", &DestroyPlatform::contactSound)
        .Field("isWorking", &DestroyPlatform::isWorking)
        .Field("goBackIn", &DestroyPlatform::goBackIn)
        .Field("spriteRenderer", &DestroyPlatform::spriteRenderer);
}

void DestroyPlatform::Start() {
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponentInChildren<SpriteRenderer>();
    // Stored before the first crack, since StandOnEvent overwrites the renderer's sprite and
    // SetWhole(true) needs the whole picture to put back.
    if (SpriteRenderer* sr = spriteRenderer.Get()) startSprite_ = sr->sprite;
    collider_ = GetComponent<Collider2D>();
}

void DestroyPlatform::StandOnEvent(GameObject&) {
    if (isWorking) return;
    isWorking = true;
    SoundManager::PlaySfx(contactSound);
    if (SpriteRenderer* sr = spriteRenderer.Get()) sr->sprite = crackedImage;
    if (smokeFX)
        if (GameObject* smoke = SpawnSystemHelper::GetNextObject(smokeFX, false)) {
            // Placed before it is switched on, so a reused puff does not appear where it was last
            // shown.
            smoke->transform().SetPosition(transform().position());
            smoke->SetActive(true);
        }
    StartRoutine(CrumbleCo());
}

void DestroyPlatform::SetWhole(bool whole) {
    if (SpriteRenderer* sr = spriteRenderer.Get()) {
        sr->SetEnabled(whole);
        if (whole) sr->sprite = startSprite_;
    }
    if (Collider2D* c = collider_.Get()) c->SetEnabled(whole);
}

Routine DestroyPlatform::CrumbleCo() {
    // With the default times the platform breaks 2 s after the contact and is whole again 3 s
    // later, at 5 s.
    co_await WaitForSeconds{timeLive};
    if (destroyFX) Instantiate(scene(), destroyFX, transform().position());
    // The platform is hidden and made passable rather than destroyed, because this routine must go
    // on to restore it.
    SetWhole(false);
    co_await WaitForSeconds{goBackIn};
    SetWhole(true);
    isWorking = false;
}

}  // namespace ms
