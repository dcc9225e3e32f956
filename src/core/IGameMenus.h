#pragma once
// What the level's game code asks of the level's panels and HUD: the level controller opens
// the continue offer, the game-over and finish panels; the input router restarts; a camera
// look point hands the control panel away. The menu
// controller implements it; callers find "the first component implementing IGameMenus"
// in the scene (GameMenus::Find), and a scene without menus skips the call with a line.
namespace ms {

class Scene;
class Transform;

class IGameMenus {
  public:
    virtual ~IGameMenus() = default;
    // true: the continue offer opens after its delay; false: it closes (a pending opening
    // is called off).
    virtual void OpenSaveMe(bool open) = 0;
    // HUD hidden; the game-over panel after its delay.
    virtual void GameOver() = 0;
    // The finish sequence: HUD hidden, then the finish panel or the level's forced scene.
    virtual void Gamefinish() = 0;
    // Reloads the level scene with the loading panel.
    virtual void RestartGame() = 0;
    // The next level number, then the level scene again with the loading panel.
    virtual void NextLevel() = 0;
    // Shows or hides the on-screen control panel.
    virtual void TurnController(bool turnOn) = 0;
    // Shows or hides the HUD object itself (no hideGUI rule: the caller decided).
    virtual void SetHudShown(bool shown) = 0;
    // The canvas transform floating texts are parented to; null when there is none.
    virtual Transform* FloatingTextParent() = 0;
};

class GameMenus {
  public:
    GameMenus() = delete;
    // The scene's menus, or null.
    static IGameMenus* Find(Scene& scene);
};

}  // namespace ms
