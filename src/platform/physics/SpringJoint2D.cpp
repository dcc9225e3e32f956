/*
 * Ties the spring's life to the scene's physics world: enabling hands the component over, and
 * disabling or destroying it takes it back through the stored world pointer.
 */
#include "platform/physics/SpringJoint2D.h"

#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(SpringJoint2D)

void SpringJoint2D::Reflect(TypeBuilder<SpringJoint2D>& t) {
    t.Field("connectedBody", &SpringJoint2D::connectedBody)
        .Field("connectedAnchor", &SpringJoint2D::connectedAnchor)
        .Field("distance", &SpringJoint2D::distance)
        .Field("frequency", &SpringJoint2D::frequency)
        .Field("dampingRatio", &SpringJoint2D::dampingRatio)
        .Field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance);
}

void SpringJoint2D::OnEnable() {
    scene().Service<PhysicsWorld2D>().AddJoint(*this);
}

void SpringJoint2D::OnDisable() {
    // With no world recorded there is nothing to leave, so a joint that was not added passes
    // through quietly.
    if (world_) world_->RemoveJoint(*this);
}

void SpringJoint2D::OnDestroy() {
    if (world_) world_->RemoveJoint(*this);
}

}  // namespace ms
