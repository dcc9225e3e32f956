/*
 * Places a background layer from how far the main camera has moved since Start. Both starting
 * positions are recorded once and each Update computes the place anew from them, so rounding
 * errors do not pile up and a camera jump is followed in one step.
 */
#include "camera/FollowPlayerOffset.h"

#include "platform/render/Camera.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(FollowPlayerOffset)

void FollowPlayerOffset::Reflect(TypeBuilder<FollowPlayerOffset>& t) {
    t.Field("speed", &FollowPlayerOffset::speed)
        .Field("speedY", &FollowPlayerOffset::speedY)
        .Field("originalCamera", &FollowPlayerOffset::originalCamera)
        .Field("originalThis", &FollowPlayerOffset::originalThis)
        .Field("newPos", &FollowPlayerOffset::newPos);
}

void FollowPlayerOffset::Start() {
    originalThis = transform().position();
    if (Camera* main = Camera::main(scene())) {
        camera_ = &main->gameObject();
        originalCamera = main->transform().position();
    }
}

void FollowPlayerOffset::Update() {
    GameObject* cam = camera_.Get();
    if (!cam) return;
    newPos = cam->transform().position() - originalCamera;
    const float up = speedY < 0 ? speed : speedY;
    // With speed 20, speedY -1 and a camera that went 10 right and 5 up, the layer sits 2 right
    // and 1 up from its start.
    transform().SetPosition(
        {originalThis.x + newPos.x * speed * 0.01f, originalThis.y + newPos.y * up * 0.01f});
}

}  // namespace ms
