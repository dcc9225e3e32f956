#pragma once
// Plays a shipped level as a player would: the real boot and level scenes (`--level N`),
// the keyboard through the same path as a scripted run, and a route of key presses that
// wait for where the hero is. What it pressed, and on which frame, is kept in the format
// of the executable's --input files, so a whole-game run can replay the same play.
//
// A route is a list of words, run in order; a waiting word holds the route until it holds:
//   R  L       hold right / left (releasing the other)     S   release both
//   J  j       press / release jump                          D   tap the dash button
//   M  m       press / release the sword (it swings on the press)
//   K  k       press / release the dart key (it throws on the press)
//   N  n       press / release Enter (closes a tutorial picture, the next line of a talk)
//   V  v       press / release the down key (talks to a character in its zone)
//   x>N x<N    until the hero's x is at least / at most N   y>N y<N  the same for y
//   g  a  w    until grounded / airborne / sliding on a wall
//   f          until falling                                 #N  N frames
//   T          until a tutorial picture shows                 Q   until a conversation runs
//   @STATE     until the boss whose fight runs says it is in STATE (its trace state)
//   G          tap the HUD's god-mode button
//   B          fight the boss until the level finishes, as a player keeping at its side would:
//              walk up to it, turn to face it, swing the sword, and tap the god button
//              whenever god mode is off and god items are left
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace ms {

class GameManager;
class Player;

namespace test {

class LevelBot {
  public:
    explicit LevelBot(int level);
    ~LevelBot();

    // Runs the route, then keeps stepping until the level is finished; false when the
    // route stalls or the level is not finished within `maxSeconds` of play.
    bool Play(const std::string& route, float maxSeconds);
    void Run(float seconds);

    Scene& scene() { return engine_.scene(); }
    Player* player() const;
    GameManager* game() const;
    // Enemies of the level alive now (on an active object, not dead).
    int LivingEnemies() const;
    // Where the route is and where the hero is, for failure messages.
    std::string Where() const;
    // Called after every frame of Play (for looking at a route while writing it).
    std::function<void(int frame)> onFrame;
    // The keys pressed, as an --input file.
    nlohmann::json InputScript() const { return script_; }

  private:
    void Key(const char* control, bool down);
    // Presses an on-screen button for one frame where its middle is.
    void Tap(GameObject* button);
    bool Holds(const std::string& word) const;
    // One frame of the word B (held until the level finishes).
    bool FightStep();
    void TapGod();

    TestEngine engine_;
    nlohmann::json script_ = nlohmann::json::array();
    std::vector<std::string> words_;
    size_t next_ = 0;
    int frames_ = 0;
    int heldFrames_ = 0;
    int held_ = 0;  // the direction key held by B: 1 right, -1 left, 0 none
    int pressedAt_ = 0;
    int godTapAt_ = -100;
    int godOffFrames_ = 0;  // fight frames since god mode was last seen on
};

}  // namespace test
}  // namespace ms
