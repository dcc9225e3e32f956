/*
 * Puts together a small level scene on the fixture's engine and gives tests access to its parts.
 * The constructor creates the objects, the GameManager last, and keeps handles that the accessors
 * dereference. Run then advances frames, while ListenerProbe writes what it hears into events_,
 * which TakeEvents hands over and empties.
 */
#include "core/LevelFixture.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "platform/render/Camera.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "ui/MenuManager.h"

namespace ms::test {

MS_REGISTER_COMPONENT(PlayerProbe)
MS_REGISTER_COMPONENT(ListenerProbe)
MS_REGISTER_COMPONENT(AdServiceProbe)
MS_REGISTER_COMPONENT(InputRouterProbe)

LevelFixture::LevelFixture(LevelOptions options) {
    GlobalValue::levelPlaying = -1;
    // The journal pointer is static, so a second fixture alive at the same time would take over
    // the notes of the first.
    ListenerProbe::journal = &events_;
    Scene& s = scene();
    GameObject* camera = s.CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    if (options.withPlayer) {
        GameObject* p = s.CreateGameObject("Player");
        p->transform().SetPosition({3, 4});
        player_ = p->AddComponent<PlayerProbe>();
    }
    s.CreateGameObject("Probe")->AddComponent<ListenerProbe>();
    if (options.withSound) sound_ = s.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
    if (options.withMenu) {
        GameObject* m = s.CreateGameObject("MenuManager");
        MenuManager* menu = m->AddComponent<MenuManager>();
        // Panels are children of the menu object and carry the name of their field, which is what
        // ShowingPanels reports.
        auto panel = [&](const char* name) {
            return Handle<GameObject>(s.CreateGameObject(name, &m->transform()));
        };
        menu->Startmenu = panel("Startmenu");
        menu->GUI = panel("GUI");
        menu->Gameover = panel("Gameover");
        menu->GameFinish = panel("GameFinish");
        menu->GamePause = panel("GamePause");
        menu->SaveMe = panel("SaveMe");
        menu->Loading = panel("Loading");
        menu_ = menu;
    }
    game_ = s.CreateGameObject("GameManager")->AddComponent<GameManager>();
}

LevelFixture::~LevelFixture() {
    // events_ is declared after engine_ and so is destroyed before it; with the journal null, a
    // broadcast during the scene's teardown is dropped instead of written to a dead vector.
    ListenerProbe::journal = nullptr;
}

GameManager& LevelFixture::game() {
    return *game_.Get();
}
MenuManager& LevelFixture::menu() {
    // Needs withMenu, as the handle stays empty without it; sound() needs withSound in the same
    // way.
    return *menu_.Get();
}
SoundManager& LevelFixture::sound() {
    return *sound_.Get();
}

void LevelFixture::Run(float seconds) {
    // Rounds to the nearest frame, so a float product just under a whole number does not lose one:
    // 2.1 s gives 126 frames.
    engine_.Step(static_cast<int>(std::lround(seconds * 60.f)));
}

std::vector<std::string> LevelFixture::ShowingPanels() {
    std::vector<std::string> out;
    MenuManager* m = menu_.Get();
    if (!m) return out;
    for (const Handle<GameObject>* p :
         {&m->Startmenu, &m->GUI, &m->Gameover, &m->GameFinish, &m->GamePause, &m->SaveMe, &m->Loading})
        if (GameObject* o = p->Get(); o && o->activeSelf()) out.push_back(o->name());
    return out;
}

std::vector<std::string> LevelFixture::TakeEvents() {
    // The exchange leaves events_ empty but in place, so the journal pointer stays valid.
    return std::exchange(events_, {});
}

}  // namespace ms::test
