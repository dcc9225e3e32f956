/*
 * Sets up a one-time trap and springs it when the player's collider enters. Start resolves the
 * names into handles before it starts HideCo and holds the bodies, since both work from the filled
 * lists. OnTriggerEnter2D sets isWorked and hands over to ReleaseCo, which goes through the same
 * lists. Objects are kept as handles, and each use skips those that have gone.
 */
#include "enemies/MonsterTriggerHelper.h"

#include <sstream>

#include "level/LevelPlayer.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(MonsterTriggerHelper)

void MonsterTriggerHelper::Reflect(TypeBuilder<MonsterTriggerHelper>& t) {
    t.Field("Monsters", &MonsterTriggerHelper::Monsters)
        .Field("rigidbodyObjs", &MonsterTriggerHelper::rigidbodyObjs)
        .Field("delayActiveRigidbody", &MonsterTriggerHelper::delayActiveRigidbody)
        .Range(0, 60)
        .Field("isWorked", &MonsterTriggerHelper::isWorked)
        .Field("monsterNames", &MonsterTriggerHelper::monsterNames)
        .Field("bodyNames", &MonsterTriggerHelper::bodyNames);
}

namespace {

// Calls add for each live object whose name equals a word of names. For a component type T the
// object must also carry a T, so a name that fits only objects without one is logged as an error.
// A name written twice adds its objects twice.
template <class T, class Add>
void ForEachNamed(const Component& self, const std::string& names, const char* field, Add add) {
    std::istringstream words(names);
    std::string word;
    while (words >> word) {
        bool found = false;
        for (GameObject* o : self.scene().objects()) {
            if (o->IsBeingDestroyed() || o->name() != word) continue;
            if constexpr (std::is_same_v<T, GameObject>) {
                add(o);
                found = true;
            } else if (T* c = o->GetComponent<T>()) {
                add(c);
                found = true;
            }
        }
        if (!found)
            Log::Error(self.LogPrefix() + ": " + field + " names '" + word +
                       "', but no object of the level fits");
    }
}

}  // namespace

void MonsterTriggerHelper::Start() {
    if (Monsters.empty())
        ForEachNamed<GameObject>(*this, monsterNames, "monsterNames",
                                 [this](GameObject* o) { Monsters.emplace_back(o); });
    if (rigidbodyObjs.empty())
        ForEachNamed<Rigidbody2D>(*this, bodyNames, "bodyNames",
                                  [this](Rigidbody2D* b) { rigidbodyObjs.emplace_back(b); });
    StartRoutine(HideCo());
    for (const Handle<Rigidbody2D>& h : rigidbodyObjs)
        if (Rigidbody2D* body = h.Get()) body->isKinematic = true;
}

Routine MonsterTriggerHelper::HideCo() {
    co_await WaitForSeconds{kHideDelay};
    for (const Handle<GameObject>& h : Monsters)
        if (GameObject* m = h.Get()) m->SetActive(false);
}

void MonsterTriggerHelper::OnTriggerEnter2D(Collider2D& other) {
    if (isWorked || !LevelPlayer::Owning(other)) return;
    isWorked = true;
    StartRoutine(ReleaseCo());
}

Routine MonsterTriggerHelper::ReleaseCo() {
    for (const Handle<GameObject>& h : Monsters)
        if (GameObject* m = h.Get()) m->SetActive(true);
    // The routine sleeps between bodies, so it walks its own copy and looks each handle up just
    // before use.
    const std::vector<Handle<Rigidbody2D>> bodies = rigidbodyObjs;
    for (const Handle<Rigidbody2D>& h : bodies) {
        Rigidbody2D* body = h.Get();
        if (!body) continue;
        body->isKinematic = false;
        // Three bodies at 0.1 s are let go at about 0, 0.1 and 0.2 s; a body that has gone costs
        // no wait.
        co_await WaitForSeconds{delayActiveRigidbody};
    }
}

}  // namespace ms
