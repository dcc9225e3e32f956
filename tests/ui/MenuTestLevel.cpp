/*
 * Describes a level scene as JSON, boots an engine on it and drives the menus by frames and
 * pointer events. The engine member is built first, and only then are the process-wide GlobalValue
 * settings and the ad probe adjusted. The destructor resets the same shared state plus the time
 * scale, so a test that ends while paused does not freeze the next one.
 */
#include "ui/MenuTestLevel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelFixture.h"
#include "platform/app/Trace.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "ui/MenuManager.h"

namespace ms::test {

MS_REGISTER_COMPONENT(RewardedAdProbe)
MS_REGISTER_COMPONENT(HeroProbe)

void HeroProbe::Reflect(TypeBuilder<HeroProbe>& t) {
    t.Field("Health", &HeroProbe::health)
        .Field("maxHealth", &HeroProbe::maxHealth)
        .Field("GodMode", &HeroProbe::GodMode);
    t.Method("InitGodmode", &HeroProbe::InitGodmode);
}

namespace {

// Rewarding and NeverAnswers give the same JSON; the constructor makes the difference on the live
// probe.
nlohmann::json LevelJson(AdService ad, const char* playerType) {
    using json = nlohmann::json;
    json objects = json::array();
    // In nlohmann's brace syntax a list of string-keyed pairs becomes an object and other lists an
    // array, hence the extra brace level around a single component.
    objects.push_back(
        {{"name", "Main Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}});
    objects.push_back({{"name", "Player"}, {"position", {3, 4}}, {"components", {{{"type", playerType}}}}});
    objects.push_back({{"name", "SoundManager"},
                       {"components",
                        {{{"type", "SoundManager"},
                          {"fields",
                           {{"soundClick", "sound/sfx/click.wav"},
                            {"musicsGame", "sound/music/world1_a.wav"},
                            {"musicFinishPanel", "sound/music/level_finished.wav"}}}}}}});
    objects.push_back(
        {{"name", "Canvas"},
         {"components",
          {{{"type", "Canvas"}},
           {{"type", "RectTransform"}, {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}}}}},
         {"children", {{{"prefab", "prefabs/ui/LevelUI.json"}, {"name", "MenuManager"}}}}});
    objects.push_back(
        {{"name", "GameManager"},
         {"components",
          {{{"type", "GameManager"}, {"fields", {{"backgroundMusics", {"sound/music/world1_a.wav"}}}}}}}});
    if (ad != AdService::None) {
        // Empty braces would give null here, so the empty object is spelled out.
        objects.push_back(
            {{"name", "Ads"}, {"components", {{{"type", "RewardedAdProbe"}, {"fields", json::object()}}}}});
    }
    return {{"objects", objects}};
}

}  // namespace

MenuTestLevel::MenuTestLevel(AdService ad, const char* playerType) : engine_(LevelJson(ad, playerType)) {
    GlobalValue::levelPlaying = -1;
    GlobalValue::isSound = true;
    GlobalValue::isMusic = true;
    if (ad == AdService::NeverAnswers)
        if (auto* probe = scene().FindObjectOfType<RewardedAdProbe>()) probe->answers = false;
}

MenuTestLevel::~MenuTestLevel() {
    Time::SetTimeScale(1);
    GlobalValue::levelPlaying = -1;
    GlobalValue::isSound = true;
    GlobalValue::isMusic = true;
}

GameManager& MenuTestLevel::game() {
    return *GameManager::Instance.Get();
}

MenuManager& MenuTestLevel::menu() {
    return *MenuManager::Instance.Get();
}

PlayerProbe* MenuTestLevel::player() {
    return scene().FindObjectOfType<PlayerProbe>();
}

void MenuTestLevel::Run(float seconds) {
    // Rounds because 2.1f * 60 falls just below 126: truncation would run 125 frames.
    Step(static_cast<int>(std::lround(seconds * 60.f)));
}

GameObject* MenuTestLevel::Menu(const std::string& path) {
    Transform* t = menu().transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

void MenuTestLevel::Tap(const std::string& path) {
    GameObject* target = Menu(path);
    // A failed ASSERT_ leaves only this function, so the caller's next lines still run.
    ASSERT_NE(target, nullptr) << "no '" << path << "' in the menus";
    ASSERT_TRUE(target->activeInHierarchy()) << "'" << path << "' is not showing";
    auto* rect = target->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    const DrawRect r = rect->CanvasRect();
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    UISystem& ui = scene().Service<UISystem>();
    GameObject* hit = ui.HitTest(centre);
    bool inside = false;
    // Climbs from the object hit to the root, so a hit on a button's child label counts as the
    // button, while a covering sibling does not. With no hit the loop is skipped and the assertion
    // reports "nothing".
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        inside = inside || t == &target->transform();
    ASSERT_TRUE(inside) << "a tap on '" << path << "' lands on '" << (hit ? hit->name() : "nothing") << "'";
    ui.PointerDown(centre);
    ui.PointerUp(centre);
}

std::vector<std::string> MenuTestLevel::Panels() {
    std::vector<std::string> out;
    // The local keeps the panel list alive for the whole loop.
    const nlohmann::json frame = Trace::BuildFrame();
    for (const auto& p : frame["panels"]) out.push_back(p.get<std::string>());
    return out;
}

int MenuTestLevel::StepUntil(const std::function<bool()>& done, int limit) {
    int frames = 0;
    // The condition is tested before each step, so one that already holds returns 0. A result
    // equal to the limit is ambiguous: with 30, it may have come true on the last frame or not at
    // all.
    while (!done() && frames < limit) {
        Step();
        ++frames;
    }
    return frames;
}

}  // namespace ms::test
