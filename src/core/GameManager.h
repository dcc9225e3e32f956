#pragma once
// The one controller of a level scene: the play state, the game-event broadcasts, the
// respawn point, the player's start position, the character swap, the level music, and
// unlocking the next level. Other components read its State and its Player.
//
// States and who changes them (one function per entry; nothing else writes State except
// components outside that set it by hand, as the menus may):
//   Menu     -> Playing   StartGame (the menu controller's intro, 2 s after loading)
//   Playing  -> Waiting   GameOver/GameOverCo(false) when a continue is affordable
//   Playing  -> Dead      GameOver/GameOverCo(false) otherwise
//   Waiting  -> Playing   ContinueCo, 1.5 s after the respawn
//   Waiting  -> Dead      GameOverCo(true): the offer was declined or timed out
//   any but Finish -> Finish   GameFinish
// GameOver while Dead, GameFinish while Finish and GameOverCo(false) while Waiting are
// ignored, so a second death, finish flag or boss death changes nothing.
//
// The parts it calls that a scene may lack (the player, the input router, the
// rewarded-video service, the menus, the sound manager) are skipped with a log line.
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Reflect.h"

namespace ms {

class IPlayer;
class IGameMenus;
class SoundManager;

class GameManager : public Component {
    MS_COMPONENT(GameManager, Component)
  public:
    enum class GameState : int32_t { Menu = 0, Playing = 1, Dead = 2, Finish = 3, Waiting = 4 };

    static inline Handle<GameManager> Instance;
    static constexpr float kBeginPosDelay = 0.5f;   // seconds after creation
    static constexpr float kStartRayLength = 10.f;  // world units below the start marker
    static constexpr float kContinueDelay = 1.5f;   // respawn to Playing, seconds

    GameState State = GameState::Menu;
    LayerMask playerLayer;
    LayerMask enemyLayer;
    LayerMask groundLayer;
    bool playGameMusic = true;
    // One clip per block of ten level numbers; levels past the list use the last one.
    std::vector<AudioClipRef> backgroundMusics;
    bool isWatchingAd = false;  // a rewarded video for a continue is running
    bool isInDialogue = false;
    int continueCoinCost = 100;
    PrefabRef FloatingText;         // the template ShowFloatingText copies
    Handle<Component> menuManager;  // a component implementing IGameMenus, found on the first frame
    Vec2 currentCheckpoint{0, 0};   // where the player respawns on a continue
    bool hasKey = false;
    Handle<Component> Player;           // a component implementing IPlayer, found at creation
    Handle<SoundManager> soundManager;  // found on the first frame
    int MissionStarCollected = 0;
    bool hideGUI = false;  // keep the HUD hidden whenever play starts or resumes
    int Point = 0;

    // The player as the controller calls it; null when the scene has none.
    IPlayer* player() const;
    bool isHasKey() const { return hasKey; }
    // Tells the HUD's key icon first (Get on true, Used on false), then stores the flag.
    void SetIsHasKey(bool value);

    void StartGame();
    void GameOver(bool forceGameOver);
    Routine GameOverCo(bool forceGameOver);  // completes without waiting
    void Continue();
    Routine ContinueCo();
    void GameFinish(int delay);
    void FinishGame();
    void UnlockLevel();
    void ResetLevel();
    void SaveCheckPoint(Vec2 newCheckpoint) { currentCheckpoint = newCheckpoint; }
    // A continue is affordable: enough coins, or a rewarded-video service exists.
    bool canBeSave() const;
    void AddPoint(int addpoint) { Point += addpoint; }
    void AddBullet(int addbullet);
    void ShowFloatingText(const std::string& text, Vec2 positon, Color color);
    // Places the player on the ground under the "StartPoint" marker.
    void SetPlayerToBeginPos();

    // The music clip for a level number: levelPlaying / 10 (truncated, so -1 gives 0),
    // at most the last index; -1 for an empty list.
    static int MusicIndexFor(int level, int clipCount);
    static const char* StateName(GameState state);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<GameManager>& t);

  private:
    void SwapInPickedCharacter(Component* scenePlayer);
    void RunDeveloperShortcuts();
    void ShowHud(bool show);
    void MuteMusic(bool mute);
    // The parts it calls, or null after one log line naming what is skipped.
    IGameMenus* Menu(const char* skipped) const;
    SoundManager* Sound(const char* skipped) const;
    IPlayer* PlayerOrLog(const char* skipped) const;

    int traceId_ = 0;
    // The chosen character's id once the picked character was swapped in; 0 while the
    // level plays the hero placed in its scene.
    int heroId_ = 0;
};

}  // namespace ms

MS_ENUM_NAMES(ms::GameManager::GameState, "Menu", "Playing", "Dead", "Finish", "Waiting")
