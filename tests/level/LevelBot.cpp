#include "level/LevelBot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "bosses/BossManager.h"
#include "bosses/FixedBoss.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "dialogue/DialogManager.h"
#include "dialogue/Tutorial.h"
#include "enemies/Enemy.h"
#include "enemies/ILivingEnemy.h"
#include "input/ControllerInput.h"
#include "platform/app/Engine.h"
#include "platform/app/LaunchOptions.h"
#include "platform/input/ControlPath.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevices.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "player/Player.h"
#include "ui/GodActiveUI.h"

namespace ms::test {

namespace {

// The executable's input step for queued key changes: the devices forget last frame's
// edges, take the keys, and the action assets report their phases.
class BotKeys : public EngineModule {
  public:
    std::vector<std::pair<ControlPath, bool>> keys;
    void BeginFrame(Engine&) override {
        InputDevices& devices = Input::Devices();
        devices.BeginFrame();
        for (const auto& [control, down] : keys) devices.SetControl(control, down);
        keys.clear();
        Input::UpdateActions();
    }
};

LaunchOptions saved;

// The keys a route uses; the input devices outlive a bot, so each bot starts and ends
// with them up.
void ReleaseKeys() {
    for (const char* key : {"<Keyboard>/a", "<Keyboard>/d", "<Keyboard>/space", "<Keyboard>/j"})
        Input::Devices().SetControl(*ControlPath::Parse(key), false);
}

}  // namespace

LevelBot::LevelBot(int level) {
    ReleaseKeys();
    Layers::Load(Paths::DataDir() / "project.json");
    engine_.engine().AddModule(std::make_unique<BotKeys>());
    engine_.engine().scenes().LoadRegistry(Paths::DataDir() / "scenes" / "scenes.json");
    saved = LaunchOptions::Current();
    LaunchOptions o = saved;
    o.level = level;
    LaunchOptions::SetCurrent(o);
    engine_.UseScriptedServices();
    EXPECT_TRUE(engine_.engine().scenes().OpenNow(0));
}

LevelBot::~LevelBot() {
    ReleaseKeys();
    LaunchOptions::SetCurrent(saved);
    GlobalValue::levelPlaying = -1;
    Time::SetTimeScale(1);
}

Player* LevelBot::player() const {
    const GameManager* g = GameManager::Instance.Get();
    return g ? dynamic_cast<Player*>(g->Player.Get()) : nullptr;
}

GameManager* LevelBot::game() const {
    return GameManager::Instance.Get();
}

void LevelBot::Key(const char* control, bool down) {
    engine_.engine().FindModule<BotKeys>()->keys.emplace_back(*ControlPath::Parse(control), down);
    script_.push_back({{"frame", frames_ + 1}, {"control", control}, {"phase", down ? "down" : "up"}});
}

void LevelBot::Tap(GameObject* button) {
    const RectTransform* rect = button ? button->GetComponent<RectTransform>() : nullptr;
    EXPECT_NE(rect, nullptr) << "no on-screen button to tap";
    if (!rect) return;
    const DrawRect r = rect->CanvasRect();
    const Vec2 p{std::round(r.x + r.w / 2), std::round(r.y + r.h / 2)};
    UISystem& ui = scene().Service<UISystem>();
    // Pressed for one frame, as a finger tapping the button: touch becomes the last device
    // before the UI hears the press, as in the game's input step.
    Input::Devices().NotePointerUsed(true);
    ui.PointerDown(p);
    script_.push_back({{"frame", frames_ + 1}, {"press", {p.x, p.y}}});
    engine_.Step();
    ++frames_;
    ui.PointerUp(p);
    script_.push_back({{"frame", frames_ + 1}, {"release", {p.x, p.y}}});
}

void LevelBot::Run(float seconds) {
    const int n = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < n; ++i) {
        engine_.Step();
        ++frames_;
    }
}

bool LevelBot::Holds(const std::string& w) const {
    const Player* p = player();
    if (!p) return false;
    const Vec2 at = p->transform().position();
    const char c = w[0];
    if (w.size() > 2 && (c == 'x' || c == 'y')) {
        const float v = std::stof(w.substr(2));
        const float q = c == 'x' ? at.x : at.y;
        return w[1] == '>' ? q >= v : q <= v;
    }
    switch (c) {
        case 'g':
            return p->isGrounded();
        case 'a':
            return !p->isGrounded();
        case 'w':
            return p->wallSliding;
        case 'f':
            return p->velocity.y < 0;
        case '#':
            return heldFrames_ >= std::stoi(w.substr(1));
        case 'T':
            return Tutorial::Instance && Tutorial::Instance->isOpen();
        case 'Q':
            return DialogManager::Instance && DialogManager::Instance->isWorking();
        case '@':
            for (const BossManager* b : SceneManager::GetActiveScene().FindObjectsOfType<BossManager>())
                if (b->IsFighting() && b->BossState() == w.substr(1)) return true;
            return false;
        default:
            return true;
    }
}

void LevelBot::TapGod() {
    const auto huds = scene().FindObjectsOfType<GodActiveUI>();
    Tap(huds.empty() ? nullptr : huds.front()->godBtn.Get());
}

bool LevelBot::FightStep() {
    Player* p = player();
    const Component* boss = nullptr;
    for (BossManager* b : scene().FindObjectsOfType<BossManager>())
        if (b->IsFighting()) boss = b;
    for (FixedBoss* b : scene().FindObjectsOfType<FixedBoss>())
        if (b->IsFighting()) boss = b;
    if (!p || !boss) {
        // Before the fight starts (the arena's opening) and after the killing blow.
        if (held_ != 0) Key(held_ > 0 ? "<Keyboard>/d" : "<Keyboard>/a", false);
        held_ = 0;
        return true;
    }
    godOffFrames_ = p->IsGodMode() ? 0 : godOffFrames_ + 1;
    // A moment after god mode ran out, as a player notices it: the recorded tap, replayed by
    // the game itself, must not land in the last frames of the old god mode, which ignore it.
    constexpr int kGodRetapFrames = 20;
    if (godOffFrames_ > kGodRetapFrames && GlobalValue::storeGod() > 0 && frames_ - godTapAt_ > 30) {
        // Not every frame: a tap the HUD did not take (it is hidden a moment after a hit or
        // the arena's opening) is tried again a moment later.
        godTapAt_ = frames_;
        TapGod();
        return true;
    }
    const float dx = boss->transform().position().x - p->transform().position().x;
    // Close enough for the blade (the boss's body is two tiles wide), not so close the
    // hero walks into it.
    const int want = dx > 1.4f ? 1 : dx < -1.4f ? -1 : 0;
    // The arena's opening takes the controls away and gives them back; a key held through
    // it moves nothing until it is pressed again, so a player lifts the finger and presses.
    if (want != 0 && want == held_ && frames_ - pressedAt_ > 10 && p->isGrounded() &&
        std::fabs(p->velocity.x) < 0.01f) {
        Key(held_ > 0 ? "<Keyboard>/d" : "<Keyboard>/a", false);
        held_ = 0;
        return true;
    }
    if (want != held_) {
        if (held_ != 0) Key(held_ > 0 ? "<Keyboard>/d" : "<Keyboard>/a", false);
        if (want != 0) Key(want > 0 ? "<Keyboard>/d" : "<Keyboard>/a", true);
        held_ = want;
        pressedAt_ = frames_;
    }
    const bool facing = (dx > 0) == p->isFacingRight;
    if (want == 0 && !facing) {
        // A tap toward the boss turns the hero round.
        const char* key = dx > 0 ? "<Keyboard>/d" : "<Keyboard>/a";
        Key(key, true);
        engine_.Step();
        ++frames_;
        Key(key, false);
    } else if (want == 0 && frames_ % 12 == 0) {
        // A swing stops the hero, so only in reach.
        Key("<Keyboard>/j", true);
    } else if (frames_ % 12 == 2) {
        Key("<Keyboard>/j", false);
    }
    return true;
}

bool LevelBot::Play(const std::string& route, float maxSeconds) {
    std::istringstream in(route);
    for (std::string w; in >> w;) words_.push_back(w);
    next_ = 0;
    // Until play begins (the level's opening).
    for (int i = 0; i < 600 && !(game() && game()->State == GameManager::GameState::Playing); ++i)
        Run(1.f / 60);
    const int limit = frames_ + static_cast<int>(maxSeconds * 60);
    while (frames_ < limit) {
        if (game() && game()->State == GameManager::GameState::Finish) break;
        while (next_ < words_.size()) {
            const std::string& w = words_[next_];
            if (w == "R" || w == "L") {
                Key(w == "R" ? "<Keyboard>/a" : "<Keyboard>/d", false);
                Key(w == "R" ? "<Keyboard>/d" : "<Keyboard>/a", true);
            } else if (w == "S") {
                Key("<Keyboard>/a", false);
                Key("<Keyboard>/d", false);
            } else if (w == "J" || w == "j") {
                Key("<Keyboard>/space", w == "J");
            } else if (w == "M" || w == "m") {
                Key("<Keyboard>/j", w == "M");
            } else if (w == "K" || w == "k") {
                Key("<Keyboard>/k", w == "K");
            } else if (w == "N" || w == "n") {
                Key("<Keyboard>/enter", w == "N");
            } else if (w == "V" || w == "v") {
                Key("<Keyboard>/s", w == "V");
            } else if (w == "G") {
                TapGod();
            } else if (w == "B") {
                if (FightStep()) break;
            } else if (w == "D") {
                Tap(ControllerInput::Instance ? ControllerInput::Instance->btnDash.Get() : nullptr);
            } else if (!Holds(w)) {
                break;
            }
            ++next_;
            heldFrames_ = 0;
        }
        engine_.Step();
        ++frames_;
        ++heldFrames_;
        if (onFrame) onFrame(frames_);
    }
    return game() && game()->State == GameManager::GameState::Finish;
}

int LevelBot::LivingEnemies() const {
    int living = 0;
    for (const GameObject* o : SceneManager::GetActiveScene().objects()) {
        if (o->IsBeingDestroyed() || !o->activeInHierarchy()) continue;
        o->ForEachComponent<Component>(
            [&living](const Component& c) { living += ILivingEnemy::Counts(c) ? 1 : 0; });
    }
    return living;
}

std::string LevelBot::Where() const {
    std::ostringstream s;
    const Player* p = player();
    s << "route word " << next_ << "/" << words_.size();
    if (next_ < words_.size()) s << " ('" << words_[next_] << "')";
    if (p) {
        const Vec2 at = p->transform().position();
        s << ", hero at (" << at.x << ", " << at.y << ") v (" << p->velocity.x << ", " << p->velocity.y << ")"
          << (p->isGrounded() ? " grounded" : "") << " health " << p->Health()
          << (p->IsGodMode() ? " god" : "") << " god items " << GlobalValue::storeGod()
          << (p->wallSliding ? " sliding" : "");
    }
    // The living enemies and the nearest one: a route that fights shows its kills here.
    const int enemies = LivingEnemies();
    float nearest = 1e9f;
    Vec2 nearestAt;
    for (const GameObject* o : SceneManager::GetActiveScene().objects()) {
        if (o->IsBeingDestroyed() || !o->activeInHierarchy()) continue;
        o->ForEachComponent<Component>([&](const Component& c) {
            const Vec2 at = c.transform().position();
            const float d = p ? (at - p->transform().position()).Length() : 0;
            if (ILivingEnemy::Counts(c) && d < nearest) nearest = d, nearestAt = at;
        });
    }
    s << ", enemies " << enemies;
    if (enemies > 0) s << " (nearest at " << nearestAt.x << ", " << nearestAt.y << ")";
    for (const BossManager* b : const_cast<TestEngine&>(engine_).scene().FindObjectsOfType<BossManager>())
        if (b->IsFighting())
            s << ", boss at (" << b->transform().position().x << ", " << b->transform().position().y
              << ") health " << b->BossHealth();
    // A boss kind met in a plain level (isBoss off) is shown too: a route has to meet it.
    for (const FixedBoss* b : const_cast<TestEngine&>(engine_).scene().FindObjectsOfType<FixedBoss>())
        if (b->IsFighting() || (!b->isBoss && !b->isDead))
            s << ", boss at (" << b->transform().position().x << ", " << b->transform().position().y
              << ") health " << b->currentHealth;
    if (const GameManager* g = game()) s << ", state " << GameManager::StateName(g->State);
    s << ", frame " << frames_;
    return s.str();
}

}  // namespace ms::test
