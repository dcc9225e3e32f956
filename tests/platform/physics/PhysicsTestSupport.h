/*
 * Steps a scene by hand and records what its colliders report. A test builds objects with the Make
 * functions, puts a ContactLog on one whose contacts matter, calls RunFrames, then reads the log
 * through Take or Count. The makers add a collider but no Rigidbody2D, so a test that needs a body
 * adds it itself.
 */
#pragma once
// Small helpers for the physics tests: driving frames by hand in the engine's order and a
// component that writes down the contact callbacks it hears.
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace ms::physics_test {

// Destroys are flushed last, after physics, so an object destroyed in an update is not flushed
// until that frame's physics has run. Zero or negative frames do nothing.
inline void RunFrames(Scene& scene, int frames = 1, float dt = 1.f / 60.f) {
    for (int i = 0; i < frames; ++i) {
        Time::BeginFrame(dt);
        scene.RunStarts();
        scene.RunUpdates();
        scene.RunRoutinesAndCalls();
        scene.RunLateUpdates();
        // Takes the delta that Time reports after BeginFrame, not dt itself.
        scene.RunPhysics(Time::deltaTime());
        scene.FlushDestroys();
    }
}

// Lines such as "TriggerEnter mover" or "CollisionStay floor", in the order heard.
class ContactLog : public Component {
  public:
    std::vector<std::string> lines;
    Collision2D lastCollision;

    void OnTriggerEnter2D(Collider2D& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Add("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Add("TriggerExit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override { Add("CollisionEnter", *c.collider, c); }
    void OnCollisionStay2D(const Collision2D& c) override { Add("CollisionStay", *c.collider, c); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", *c.collider, c); }

    // Swapping leaves lines empty, so the next Take holds only later callbacks; lastCollision
    // stays.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
    // Matches whole lines: "TriggerEnter mover" does not count "TriggerEnter mover2".
    int Count(std::string_view line) const {
        int n = 0;
        for (const std::string& l : lines) n += l == line;
        return n;
    }

  private:
    // Trigger callbacks pass no collision, so they reset lastCollision to a default one.
    void Add(const char* what, Collider2D& other, const Collision2D& c = {}) {
        lines.push_back(std::string(what) + " " + other.name());
        lastCollision = c;
    }
};

inline GameObject* MakeBox(Scene& scene, const std::string& name, Vec2 position, Vec2 size,
                           bool trigger = false, int layer = 0) {
    GameObject* o = scene.CreateGameObject(name);
    o->transform().SetPosition(position);
    o->SetLayer(layer);
    auto* box = o->AddComponent<BoxCollider2D>();
    // Set after AddComponent returns, so code run inside that call sees the default size and
    // isTrigger.
    box->size = size;
    box->isTrigger = trigger;
    return o;
}

inline GameObject* MakeCircle(Scene& scene, const std::string& name, Vec2 position, float radius,
                              bool trigger = false, int layer = 0) {
    GameObject* o = scene.CreateGameObject(name);
    o->transform().SetPosition(position);
    o->SetLayer(layer);
    auto* circle = o->AddComponent<CircleCollider2D>();
    circle->radius = radius;
    circle->isTrigger = trigger;
    return o;
}

}  // namespace ms::physics_test
