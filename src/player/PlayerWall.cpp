/*
 * Works out frame by frame whether the hero hangs on a wall, and turns a jump or a letting go into
 * a launch and a pause. Check rebuilds wallSliding from false on each call, so a slide carries
 * over through timeToWallUnstick: while that is positive, the start conditions are skipped and the
 * two probes decide. Jump and Leave zero the timer and clear allowCheckWall, and AllowCheck sets
 * it again after a delay. Jump relies on the wallDirX that Check last stored.
 */
#include "player/PlayerWall.h"

#include "core/GameplayNames.h"
#include "core/INotAWall.h"
#include "mechanics/Controller2D.h"
#include "mechanics/SimpleGravityObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

namespace {

constexpr float kWallJumpClimbResume = 0.35f;  // seconds until wall checks resume
constexpr float kWallJumpOffResume = 0.1f;
constexpr float kWallLeapResume = 0.05f;
constexpr float kUnstickResume = 0.2f;

}  // namespace

// The method is looked up by name, so the string must follow a rename of Player::AllowCheckWall.
// Without that call after Jump or Leave, Check would keep returning before it reaches its own code
// that sets allowCheckWall.
void PlayerWall::ResumeChecks(float delay) {
    hero_.Invoke("AllowCheckWall", delay);
}

void PlayerWall::AllowCheck() {
    hero_.allowCheckWall = true;
    hero_.firstContactWall = true;
}

void PlayerWall::Leave(float resumeDelay) {
    Player& h = hero_;
    h.wallSliding = false;
    h.allowCheckWall = false;
    // A timer left positive would let the first Check after the pause skip the start conditions
    // and grab without facing or steering.
    h.timeToWallUnstick = 0;
    ResumeChecks(resumeDelay);
}

void PlayerWall::SetSound(bool on) {
    AudioSource* s = hero_.soundFx.Get();
    if (!s || s->clip.empty()) return;
    // Check asks for the sound on each frame of a slide; testing isPlaying keeps the loop from
    // starting over every time.
    if (on && !s->isPlaying())
        s->Play();
    else if (!on && s->isPlaying())
        s->Stop();
}

void PlayerWall::Jump() {
    Player& h = hero_;
    h.wallSliding = false;
    h.allowCheckWall = false;
    h.timeToWallUnstick = 0;
    h.numberOfJumpLeft = 0;
    // With the wall on the right wallDirX is 1 and away is -1, so a wallLeap.x of 18 launches at
    // -18, to the left.
    const float away = static_cast<float>(-h.wallDirX);
    if (h.input.x == static_cast<float>(h.wallDirX) && h.wallSlideJumpUp) {
        h.velocity = {h.wallJumpClimb.x * away, h.wallJumpClimb.y};
        ResumeChecks(kWallJumpClimbResume);
    } else if (h.input.x == 0) {
        h.velocity = {h.wallJumpOff.x * away, h.wallJumpOff.y};
        h.Flip();
        ResumeChecks(kWallJumpOffResume);
    } else {
        // Pushing into the wall with wallSlideJumpUp off ends up here too. The flag set below
        // stands in for pushing when Check tests the next wall.
        h.velocity = {h.wallLeap.x * away, h.wallLeap.y};
        h.Flip();
        h.allowGrapNextWall = true;
        ResumeChecks(kWallLeapResume);
    }
    Player::PlaySound(h.jumpSound, h.jumpSoundVolume);
}

void PlayerWall::Check() {
    Player& h = hero_;
    Controller2D* motor = h.controller.Get();
    const auto& c = motor->collisions;
    const float dt = Time::deltaTime();

    h.wallSliding = false;
    // Detaching first means that no early return below leaves the hero tied to a wall; a slide
    // that holds attaches it again further down.
    if (h.transform().parent()) h.transform().SetParent(nullptr, true);
    if (h.isDogging_) return;
    if (GameObject* touched = c.ClosestHit.gameObject())
        if (touched->GetComponent<SimpleGravityObject>() || touched->GetComponent<INotAWall>()) return;
    if (!h.allowCheckWall) return;

    bool probe = true;
    if (c.left) {
        h.wallDirX = -1;
    } else if (c.right) {
        h.wallDirX = 1;
    } else {
        h.wallDirX = 0;
        SetSound(false);
        probe = false;
    }
    // These conditions guard only the start of a slide. Once the timer runs, letting go of the
    // stick or turning it away does not fail them.
    if (probe && h.timeToWallUnstick <= 0) {
        const bool facesWall = (h.wallDirX == -1 && !h.isFacingRight) || (h.wallDirX == 1 && h.isFacingRight);
        const bool pushes = h.input.x == static_cast<float>(h.wallDirX) || h.allowGrapNextWall;
        if (!(h.allowSlideWall && facesWall && pushes && !c.below && h.velocity.y < 0 &&
              h.firstContactWall)) {
            SetSound(false);
            probe = false;
        }
    }
    if (probe) {
        GameObject* up = h.checkWallUp.Get();
        GameObject* down = h.checkWallDown.Get();
        const Vec2 dir{static_cast<float>(h.wallDirX), 0};
        RaycastHit2D upper, lower;
        if (up)
            upper = Physics2D::Raycast(h.scene(), up->transform().position(), dir, Player::kWallProbeLength,
                                       h.wallLayer);
        if (down)
            lower = Physics2D::Raycast(h.scene(), down->transform().position(), dir, Player::kWallProbeLength,
                                       h.wallLayer);
        // One miss means the hero has slid past an edge of the wall. Zeroing the timer makes the
        // next grab pass the start conditions again.
        if (!upper || !lower) {
            h.allowCheckWall = true;
            h.firstContactWall = true;
            h.wallSliding = false;
            h.timeToWallUnstick = 0;
        } else {
            // The upper probe's object alone decides the kind of wall and becomes the parent, even
            // if the lower probe hit another one.
            GameObject* wall = upper.gameObject;
            h.isSlidingStickWall = wall->CompareTag(GameplayNames::kStickWallTag);
            h.wallSliding = true;
            if (wall->CompareTag(GameplayNames::kNoSlidingTag)) {
                h.wallSliding = false;
                return;
            }
            // Hanging on the wall's object carries the player along with a moving wall.
            h.transform().SetParent(&wall->transform(), true);
            h.firstContactWall = false;
            SetSound(true);

            // The first frame of a slide only starts the timer; the fall speed is capped from the
            // next frame on.
            if (h.timeToWallUnstick <= 0) {
                h.timeToWallUnstick = h.wallStickTime;
            } else {
                h.velocityXSmoothing = 0;
                float cap;
                if (h.input.x == static_cast<float>(h.wallDirX)) {
                    // Pushing uses up the timer as well: a wallStickTime of 0.25 s lasts 13 frames
                    // of 0.02 s. The hero is then nudged off, and firstContactWall, cleared above,
                    // blocks a new grab until it is set again.
                    h.timeToWallUnstick -= dt;
                    if (h.timeToWallUnstick <= 0) {
                        h.wallSliding = false;
                        h.velocity.x = -2.f * static_cast<float>(h.wallDirX);
                        ResumeChecks(kUnstickResume);
                        h.Flip();
                    }
                    cap = h.wallSlideSpeedHold;
                    if (h.isSlidingStickWall && h.velocity.y < -cap) h.velocity.y = 0;
                } else if (h.input.x == 0) {
                    h.timeToWallUnstick -= dt;
                    if (h.timeToWallUnstick <= 0) {
                        h.wallSliding = false;
                        h.velocity.x = -static_cast<float>(h.wallDirX);
                        ResumeChecks(kUnstickResume);
                        h.Flip();
                    }
                    cap = h.wallSlideSpeedNoHold;
                } else {
                    cap = h.wallSlideSpeedLookOtherSide;
                    // Steering away refills the timer, so the hero stays on the wall and can still
                    // leap from it.
                    h.timeToWallUnstick = h.wallStickTime;
                }
                // Falling is negative: with a cap of 3, -5 becomes -3 while -2 stays.
                if (h.velocity.y < -cap) h.velocity.y = -cap;
            }
        }
    }
    // Losing contact on the faced side allows a new grab at once. A pause is not cut short here,
    // because Check has already returned while allowCheckWall is false.
    if ((!c.left && c.faceDir == -1) || (!c.right && c.faceDir == 1)) {
        h.allowCheckWall = true;
        h.firstContactWall = true;
        h.wallSliding = false;
    }
}

}  // namespace ms
