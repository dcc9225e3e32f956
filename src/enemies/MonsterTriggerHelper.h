#pragma once
// A trap of monsters: its `Monsters` are hidden 0.1 s after the level starts and its
// `rigidbodyObjs` are held in place (kinematic) until the player first enters the
// trigger; then the monsters show and the bodies are let go one after another,
// `delayActiveRigidbody` seconds apart, to fall.
//
// As in an ambush area, `monsterNames` and `bodyNames` name the objects of the level for
// layouts, which cannot write lists of references (read on the first frame, when the
// lists are empty; names separated by spaces, every object of the name taken).
#include <string>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class Rigidbody2D;

class MonsterTriggerHelper : public Component {
    MS_COMPONENT(MonsterTriggerHelper, Component)
  public:
    static constexpr float kHideDelay = 0.1f;  // seconds, whatever delayActiveRigidbody is

    std::vector<Handle<GameObject>> Monsters;
    std::vector<Handle<Rigidbody2D>> rigidbodyObjs;
    float delayActiveRigidbody = 0.1f;  // seconds between two bodies let go
    bool isWorked = false;
    std::string monsterNames;
    std::string bodyNames;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<MonsterTriggerHelper>& t);

  private:
    Routine HideCo();
    Routine ReleaseCo();
};

}  // namespace ms
