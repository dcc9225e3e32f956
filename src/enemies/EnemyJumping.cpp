/*
 * Moves an enemy in hops. A routine begun in Start fires the jump animation and watches the
 * motor's ground flag, AnimJump sets the launch velocity, and LateUpdate applies gravity and moves
 * the body. The velocity and the motor's collision flags are what these parts share.
 */
#include "enemies/EnemyJumping.h"

#include "audio/SoundManager.h"
#include "enemies/EnemyDeath.h"
#include "level/LevelPlayer.h"
#include "level/LevelRandom.h"
#include "mechanics/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(EnemyJumping)

void EnemyJumping::Reflect(TypeBuilder<EnemyJumping>& t) {
    t.Field("jumpForce", &EnemyJumping::jumpForce)
        .Field("moveRightFirst", &EnemyJumping::moveRightFirst)
        .Field("jumpSound", &EnemyJumping::jumpSound)
        .Field("direction", &EnemyJumping::direction)
        .Field("waitMin", &EnemyJumping::waitMin)
        .Field("waitMax", &EnemyJumping::waitMax);
    t.Method("AnimJump", &EnemyJumping::AnimJump);
}

bool EnemyJumping::Grounded() const {
    const Controller2D* motor = controller.Get();
    return motor && motor->collisions.below;
}

void EnemyJumping::Start() {
    Enemy::Start();
    direction = moveRightFirst ? Vec2{1, 0} : Vec2{-1, 0};
    StartRoutine(JumpCo());
}

Routine EnemyJumping::JumpCo() {
    for (;;) {
        // The first wait covers the time between the trigger and the take-off; without it the
        // second would see the ground at once and the rest would begin before the jump. With no
        // motor Grounded is false, so the routine stays in the second wait.
        AnimSetTrigger("jump");
        while (Grounded()) co_await NextFrame{};
        while (!Grounded()) co_await NextFrame{};
        co_await WaitForSeconds{LevelRandom::Range(random(), waitMin, waitMax)};
    }
}

void EnemyJumping::AnimJump() {
    if (isDead) return;
    if (const Controller2D* motor = controller.Get())
        if (motor->collisions.left || motor->collisions.right) direction = -direction;
    // With jumpForce {6, 8} and direction -1 the launch is {-6, 8}.
    velocity = {direction.x * jumpForce.x, jumpForce.y};
    // Face the way of the jump (the art faces right at a positive x scale).
    if ((direction.x > 0) != isFacingRight()) TurnAround();
    SoundManager::PlaySfx(jumpSound);
}

void EnemyJumping::LateUpdate() {
    if (!LevelPlaying()) return;
    const Player* hero = LevelPlayer::Find(scene());
    // A dead body keeps falling while the hero's skill holds the living still.
    if (!isDead && hero && hero->isSkillAWorking) return;
    if (isStopping || enemyEffect == ENEMYEFFECT::FREEZE) return;
    const float dt = Time::deltaTime();
    velocity.y -= gravity * dt;
    Controller2D* motor = controller.Get();
    if (!motor) return;
    motor->Move(velocity * dt, false);
    // Landing ends the sideways travel too, and clearing the velocity on each resting frame keeps
    // gravity from building up. A ceiling hit also cancels the hop, which then drops straight
    // down.
    if (motor->collisions.above || motor->collisions.below) velocity = {0, 0};
    AnimSetBool("isGrounded", motor->collisions.below);
}

void EnemyJumping::Die() {
    if (isDead) return;
    Enemy::Die();
    // Ends JumpCo, so no further jump trigger competes with the death.
    StopAllRoutines();
    EnemyDeath::DisableColliders(gameObject(), false);
    if (dieBehavior == DIEBEHAVIOR::FALLOUT)
        scene().Destroy(&gameObject(), EnemyDeath::kFallOutLifetime);
    else
        AnimSetTrigger("die");
}

}  // namespace ms
