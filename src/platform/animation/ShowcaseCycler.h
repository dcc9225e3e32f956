#pragma once
// Holds a figure of the showcase scene in one animation: every frame it sets the given
// parameters on the Animator of its object (as the game's components would), and every
// `every` seconds it restarts a state (`play`), sets a trigger (`trigger`), or, on an
// object with a SpriteAnimation and no Animator, plays that clip again.
//
// Parameters are written "name=value" ("speed=4", "isGrounded=false", "combo_=1"); the
// value is read by the parameter's kind in the controller.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace ms {

class Animator;

class ShowcaseCycler : public Component {
    MS_COMPONENT(ShowcaseCycler, Component)
  public:
    std::vector<std::string> parameters;
    std::string play;
    std::string trigger;
    float every = 1;
    float firstAfter = 0;  // seconds before the first restart

    void Start() override;
    void Update() override;
    static void Reflect(TypeBuilder<ShowcaseCycler>& t);

  private:
    struct Setting {
        std::string name;
        float f = 0;
        int i = 0;
        bool b = false;
        int kind = -1;  // AnimatorParameterType, -1 unusable
    };
    void Restart();

    std::vector<Setting> settings_;
    float untilNext_ = 0;
};

}  // namespace ms
