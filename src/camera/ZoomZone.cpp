/*
 * Asks the level camera to zoom while a player's collider is inside this trigger. isZooming pairs
 * the two handlers: the first stay event zooms in and sets it, and the exit zooms out and clears
 * it.
 */
#include "camera/ZoomZone.h"

#include "camera/CameraFollow.h"
#include "core/IPlayer.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(ZoomZone)

void ZoomZone::Reflect(TypeBuilder<ZoomZone>& t) {
    t.Field("orthographicSize", &ZoomZone::orthographicSize).Field("isZooming", &ZoomZone::isZooming);
}

void ZoomZone::OnTriggerStay2D(Collider2D& other) {
    if (isZooming || !other.gameObject().GetComponent<IPlayer>()) return;
    if (CameraFollow* cam = scene().FindObjectOfType<CameraFollow>()) cam->ZoomIn(orthographicSize);
    // Set even when no CameraFollow was found, so the scene search is not repeated on every stay
    // event.
    isZooming = true;
}

void ZoomZone::OnTriggerExit2D(Collider2D& other) {
    if (!isZooming || !other.gameObject().GetComponent<IPlayer>()) return;
    if (CameraFollow* cam = scene().FindObjectOfType<CameraFollow>()) cam->ZoomOut();
    isZooming = false;
}

}  // namespace ms
