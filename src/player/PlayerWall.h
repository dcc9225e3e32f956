#pragma once
// The hero's wall slide and wall jump: the late update's wall check that starts, holds and
// ends a slide (both probes must hit a wall on `wallLayer`; `NoSliding` walls never hold,
// on `StickWall` walls the hero hangs still while pushing), the slide sound loop, the three
// wall jumps (climb, off, leap) and the pause of the wall checks after them. Every field it
// works on is one of the Player's reflected fields; this part keeps no state of its own.
namespace ms {

class Player;

class PlayerWall {
  public:
    explicit PlayerWall(Player& hero) : hero_(hero) {}
    PlayerWall(const PlayerWall&) = delete;
    PlayerWall& operator=(const PlayerWall&) = delete;

    // The late update's check, before the motor moves: clears the slide, then starts or
    // holds it against the wall the motor touches, capping the fall speed.
    void Check();
    // Jump while sliding: the jump away from the wall, chosen by the steering.
    void Jump();
    // Lets go of the wall without a jump (a dash off it); checks resume after `resumeDelay`.
    void Leave(float resumeDelay);
    // Player::AllowCheckWall, the end of the pause after a wall jump or letting go.
    void AllowCheck();
    // The slide's sound loop follows the slide.
    void SetSound(bool on);

  private:
    void ResumeChecks(float delay);

    Player& hero_;
};

}  // namespace ms
