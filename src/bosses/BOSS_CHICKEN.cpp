/*
 * Two drivers share the boss: Update walks it along its stretch frame by frame, while AttackCo,
 * started once by Play, times and moves the leap. isJumpingSkill decides which of them may move
 * the object, so the two do not fight over its position. Start has to run before Play, because it
 * works out the stretch and the fallback position start_. The routine records its stage in phase_,
 * which BossState turns into text for readers outside.
 */
#include "bosses/BOSS_CHICKEN.h"

#include <algorithm>
#include <cmath>

#include "core/AutoDestroy.h"
#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(BOSS_CHICKEN)

void BOSS_CHICKEN::Reflect(TypeBuilder<BOSS_CHICKEN>& t) {
    t.Field("movingSpeed", &BOSS_CHICKEN::movingSpeed)
        .Field("health", &BOSS_CHICKEN::health)
        .Field("currentHealth", &BOSS_CHICKEN::currentHealth)
        .Field("hitGroundSound", &BOSS_CHICKEN::hitGroundSound)
        .Field("jumpUpSound", &BOSS_CHICKEN::jumpUpSound)
        .Field("warningSound", &BOSS_CHICKEN::warningSound)
        .Field("jumpDownSound", &BOSS_CHICKEN::jumpDownSound)
        .Field("minDelay", &BOSS_CHICKEN::minDelay)
        .Field("maxDelay", &BOSS_CHICKEN::maxDelay)
        .Field("localLeftPosX", &BOSS_CHICKEN::localLeftPosX)
        .Field("localRightPosX", &BOSS_CHICKEN::localRightPosX)
        .Field("shieldFX", &BOSS_CHICKEN::shieldFX)
        .Field("hitGroundFX", &BOSS_CHICKEN::hitGroundFX)
        .Field("jumpForce", &BOSS_CHICKEN::jumpForce)
        .Field("warningTime", &BOSS_CHICKEN::warningTime)
        .Field("warningFX", &BOSS_CHICKEN::warningFX)
        .Field("leftPos", &BOSS_CHICKEN::leftPos)
        .Field("rightPos", &BOSS_CHICKEN::rightPos)
        .Field("isJumpingSkill", &BOSS_CHICKEN::isJumpingSkill);
    t.Method("Play", &BOSS_CHICKEN::Play);
}

const char* BOSS_CHICKEN::PhaseName(Phase p) {
    switch (p) {
        case Phase::Idle:
            return "idle";
        case Phase::Walking:
            return "walking";
        case Phase::Crouching:
            return "crouching";
        case Phase::Rising:
            return "rising";
        case Phase::Hidden:
            return "hidden";
        case Phase::Warning:
            return "warning";
        case Phase::Dropping:
            return "dropping";
        case Phase::Stunned:
            return "stunned";
        case Phase::Recovering:
            return "recovering";
        case Phase::Dead:
            return "dead";
    }
    // Reached only by a value outside the enum. With no default case, the compiler can point out a
    // Phase that was added without a name.
    return "";
}

std::string BOSS_CHICKEN::BossState() const {
    // phase() puts Dead ahead of phase_, so a dead boss reads "dead" whatever stage the routine
    // set last.
    return PhaseName(phase());
}

void BOSS_CHICKEN::Start() {
    ArenaBoss::Start();
    body_ = GetComponent<Rigidbody2D>();
    HoldBody();
    if (GameObject* s = shieldFX.Get()) s->SetActive(false);
    // The world ends are worked out once from the starting place: from x = 20 with offsets -5 and
    // 5 the boss walks between 15 and 25. Values already in leftPos and rightPos are overwritten.
    start_ = transform().position();
    leftPos = start_ + Vec2{localLeftPosX, 0};
    rightPos = start_ + Vec2{localRightPosX, 0};
    if (!GameManager::Instance)
        Log::Warning(LogPrefix() + ": no GameManager; the drop finds no ground layer and lands at once");
}

void BOSS_CHICKEN::HoldBody() {
    // The leap and the drop are moved here; a body on the object only follows.
    if (Rigidbody2D* b = body_.Get()) {
        b->isKinematic = true;
        b->velocity = Vec2{};
    }
}

Vec2 BOSS_CHICKEN::CameraCentre() const {
    // Looked up on each call, so the rise and the drop are measured against the camera's present
    // place even if it moves.
    if (const Camera* c = Camera::main(scene())) return c->transform().position();
    return start_;
}

float BOSS_CHICKEN::CameraHalfHeight() const {
    if (const Camera* c = Camera::main(scene())) return c->orthographicSize;
    // A default-built Camera supplies the number, so the fallback follows that class if its
    // default changes.
    return Camera{}.orthographicSize;
}

void BOSS_CHICKEN::Play() {
    // A second AttackCo would move the same object alongside the first, so a repeated call does
    // nothing.
    if (isPlaying) return;
    isPlaying = true;
    phase_ = Phase::Walking;
    StartRoutine(AttackCo());
    Sfx(attackSound);
}

void BOSS_CHICKEN::Update() {
    // During the leap the position belongs to AttackCo; without the isJumpingSkill test the walk
    // would push the boss sideways while it crouches, drops or lies stunned.
    if (!isPlaying || isJumpingSkill || isDead || !GameIsPlaying() || PlayerFinished()) {
        SetBool("moving", false);
        return;
    }
    SetBool("moving", true);
    if (PlayerSkillA()) {
        SetAnimationRunning(false);
        return;
    }
    SetAnimationRunning(true);
    transform().Translate(Vec2{movingSpeed * Time::deltaTime() * _direction.x, 0});
    const float x = transform().position().x;
    // Also after a drop outside the stretch: facing away from it, it turns at once.
    if ((isFacingRight() && x >= rightPos.x) || (!isFacingRight() && x <= leftPos.x)) {
        // Each end counts only for the facing that leads to it. At x = 25.05 with the right end at
        // 25 the boss turns left, and from then on only leftPos is tested, so it does not flip
        // back and forth beyond the end.
        Turn();
        Sfx(attackSound);
    }
}

Routine BOSS_CHICKEN::AttackCo() {
    for (;;) {
        phase_ = Phase::Walking;
        co_await WaitForSeconds{RandomRange(minDelay, maxDelay)};

        phase_ = Phase::Crouching;
        if (GameObject* s = shieldFX.Get()) s->SetActive(true);
        // Set before the crouch wait, so Update stops walking at once. It is cleared only after
        // recovery, which keeps CanBeHurt false through the stun too, although the shield effect
        // goes off at landing.
        isJumpingSkill = true;
        SetBool("prepare", true);
        co_await WaitForSeconds{kCrouchTime};

        phase_ = Phase::Rising;
        SetBool("prepare", false);
        Sfx(jumpUpSound);
        // With the camera's centre at y = 0 and the boss at -3, a jumpForce of 100 at 1/60 s gives
        // about 1.67 units a frame, so the loop ends after 7 frames at about 8.67.
        while (std::fabs(transform().position().y - CameraCentre().y) < kOffScreen) {
            transform().Translate(Vec2{0, std::max(jumpForce, 0.f) * Time::deltaTime()});
            if (jumpForce <= 0) break;  // a leap without force would never leave the screen
            co_await NextFrame{};
        }

        phase_ = Phase::Hidden;
        co_await WaitForSeconds{kHiddenTime};

        phase_ = Phase::Warning;
        const Player* p = ThePlayer();
        const float targetX = p ? p->transform().position().x : transform().position().x;
        // With the centre at y = 0 and a half height of 5.625, the mark sits at 3.625. Without a
        // player the boss marks its own x.
        warningPoint_ = Vec2{targetX, CameraCentre().y + CameraHalfHeight() - kWarningBelowTop};
        if (warningFX) {
            // The mark's lifetime is set to match the wait below; a prefab without AutoDestroy
            // gets no time limit from here.
            if (GameObject* mark = Instantiate(scene(), warningFX, warningPoint_))
                if (auto* gone = mark->GetComponent<AutoDestroy>()) gone->destroyAfterTime = warningTime;
        }
        Sfx(warningSound);
        co_await WaitForSeconds{warningTime};
        // Tested once, after the first wait: a skill A that ends before this point adds nothing,
        // and one that starts during the extra wait does not prolong it.
        if (PlayerSkillA()) {
            while (PlayerSkillA()) co_await NextFrame{};
            co_await WaitForSeconds{warningTime};
        }

        phase_ = Phase::Dropping;
        Trigger("jumpDown");
        Sfx(jumpDownSound);
        // Only x is taken from the mark. The height stays where the rise ended, so the fall starts
        // from there.
        transform().SetPosition(Vec2{warningPoint_.x, transform().position().y});
        const GameManager* gm = GameManager::Instance.Get();
        RaycastHit2D ground;
        for (;;) {
            // At jumpForce 100 and 1/60 s the step is about 1.67, so the ray grows to 1.67; at
            // jumpForce 30 the step is 0.5 and the ray keeps its length of 1.
            const float step = std::max(jumpForce, 0.f) * Time::deltaTime();
            // The probe reaches at least this frame's fall, so a fast drop cannot pass the floor.
            if (gm)
                ground = Physics2D::Raycast(scene(), transform().position(), Vec2{0, -1},
                                            std::max(kGroundProbe, step), gm->groundLayer);
            if (!gm || ground || step <= 0) break;
            transform().Translate(Vec2{0, -step});
            if (transform().position().y < CameraCentre().y - kLostBelow) {
                // Nothing under the mark (a pit): back on its stretch rather than falling for ever.
                transform().SetPosition(start_);
                break;
            }
            co_await NextFrame{};
        }
        // Closes the gap the ray still spanned. Without a hit the boss stays where the loop left
        // it, which is start_ after a pit.
        if (ground) transform().SetPosition(ground.point);

        phase_ = Phase::Stunned;
        SetBool("isStunning", true);
        if (hitGroundFX) Instantiate(scene(), hitGroundFX, transform().position());
        SfxAll(hitGroundSound);
        if (GameObject* s = shieldFX.Get()) s->SetActive(false);
        ShowStunning(true);
        co_await WaitForSeconds{stunningTime};

        phase_ = Phase::Recovering;
        ShowStunning(false);
        SetBool("isStunning", false);
        co_await WaitForSeconds{kRecoverTime};
        // Hands the position back to Update. The next pass sets Walking without a wait in between,
        // so flag and phase change together.
        isJumpingSkill = false;
        Sfx(attackSound);
    }
}

}  // namespace ms
