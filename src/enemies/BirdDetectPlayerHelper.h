#pragma once
// The area in which a bird notices the hero: a trigger collider on this object (usually a
// child of the bird). The hero entering it starts the chase of a living bird that may chase.
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class BirdAI;

class BirdDetectPlayerHelper : public Component {
    MS_COMPONENT(BirdDetectPlayerHelper, Component)
  public:
    Handle<BirdAI> bird;  // the nearest one up the hierarchy when left empty

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    static void Reflect(TypeBuilder<BirdDetectPlayerHelper>& t);
};

}  // namespace ms
