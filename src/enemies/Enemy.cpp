/*
 * Runs the shared life of an enemy: start setup, detection of the player, damage, status effects
 * and death. Start caches the components on the object and picks the opening state. Hits come in
 * through TakeDamage, which ends in Hit, Die or ExplodeNow, while burn and shock damage comes from
 * Update through CheckDamagePerFrame and can only end in Die. Delays run as routines that recheck
 * the state or effect when they wake, since either may have changed meanwhile. The methods share
 * enemyState, enemyEffect, currentHealth and the flags isPlaying, isDead and isPlayerDetected.
 */
#include "enemies/Enemy.h"

#include <cmath>
#include <limits>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/IPlayer.h"
#include "core/SpawnSystemHelper.h"
#include "enemies/CheckTargetHelper.h"
#include "enemies/EnemyBomberAttack.h"
#include "enemies/EnemyCallMinion.h"
#include "enemies/EnemyMeleeAttack.h"
#include "enemies/EnemyRangeAttack.h"
#include "enemies/EnemyThrowAttack.h"
#include "enemies/HealthBarEnemyNew.h"
#include "level/LevelRandom.h"
#include "level/ShakingHelper.h"
#include "mechanics/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeInfo.h"
#include "platform/time/Time.h"

namespace ms {

MS_REGISTER_COMPONENT(Enemy)

namespace {

// The loot drop sits in the folder of the enemy groups; it is called by name so an enemy
// carries one or not without this file knowing its class.
constexpr const char* kSpawnItemType = "EnemySpawnItem";

void PlayOne(const std::vector<AudioClipRef>& clips) {
    SoundManager::PlaySfx(clips);
}

// Whole hit points of `damage`, truncated toward zero and held inside the int range.
int WholeDamage(float damage) {
    // NaN is the one value unequal to itself. It would fail both range checks below and reach the
    // cast, where its conversion to int is undefined.
    if (!(damage == damage)) return 0;  // NaN
    // A double holds every int exactly, so the limit checks are exact; the largest int has no
    // exact float. 12.7 gives 12, -1.5 gives -1, and 3e9 is held at 2147483647.
    const double t = std::trunc(static_cast<double>(damage));
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

}  // namespace

void Enemy::Reflect(TypeBuilder<Enemy>& t) {
    t.Field("startAction", &Enemy::startAction)
        .Field("startBehavior", &Enemy::startBehavior)
        .Field("attackType", &Enemy::attackType)
        .Field("detectPlayerAct", &Enemy::detectPlayerAct)
        .Field("dismissDetectPlayerAct", &Enemy::dismissDetectPlayerAct)
        .Field("hitBehavior", &Enemy::hitBehavior)
        .Field("dieBehavior", &Enemy::dieBehavior)
        .Field("playerDieBehavior", &Enemy::playerDieBehavior)
        .Field("useFlipToLookAtPlayer", &Enemy::useFlipToLookAtPlayer)
        .Field("spawnDelay", &Enemy::spawnDelay)
        .Field("enemyType", &Enemy::enemyType)
        .Field("anim", &Enemy::anim)
        .Field("health", &Enemy::health)
        .Range(1, 1e9)
        .Field("gravity", &Enemy::gravity)
        .Field("walkSpeed", &Enemy::walkSpeed)
        .Field("runSpeed", &Enemy::runSpeed)
        .Field("jumpShowUpForce", &Enemy::jumpShowUpForce)
        .Field("rushIntoPlayerPoint", &Enemy::rushIntoPlayerPoint)
        .Field("shieldObj", &Enemy::shieldObj)
        .Field("onlyMoveWhenGrounded", &Enemy::onlyMoveWhenGrounded)
        .Field("delayAttackWhenDetectPlayer", &Enemy::delayAttackWhenDetectPlayer)
        .Field("checkTarget", &Enemy::checkTarget)
        .Field("dismissPlayerDistance", &Enemy::dismissPlayerDistance)
        .Field("dismissPlayerWhenStandSecond", &Enemy::dismissPlayerWhenStandSecond)
        .Field("countingStanding", &Enemy::countingStanding)
        .Field("isPlayerDetected", &Enemy::isPlayerDetected)
        .Field("warningIconDetectPlayer", &Enemy::warningIconDetectPlayer)
        .Field("chasingOffset", &Enemy::chasingOffset)
        .Field("rangeAttack", &Enemy::rangeAttack)
        .Field("meleeAttack", &Enemy::meleeAttack)
        .Field("bomberAttack", &Enemy::bomberAttack)
        .Field("throwAttack", &Enemy::throwAttack)
        .Field("callMinion", &Enemy::callMinion)
        .Field("rushIntoPlayerSpeed", &Enemy::rushIntoPlayerSpeed)
        .Field("rushIntoPlayerDirection", &Enemy::rushIntoPlayerDirection)
        .Field("waterLayer", &Enemy::waterLayer)
        .Field("waterLimitUp", &Enemy::waterLimitUp)
        .Field("sockingTime", &Enemy::sockingTime)
        .Field("canBeFallDown", &Enemy::canBeFallDown)
        .Field("dieFX", &Enemy::dieFX)
        .Field("hitFX", &Enemy::hitFX)
        .Field("bloodPuddleFX", &Enemy::bloodPuddleFX)
        .Field("explosionFX", &Enemy::explosionFX)
        .Field("randomHitPoint", &Enemy::randomHitPoint)
        .Field("randomBloodPuddlePoint", &Enemy::randomBloodPuddlePoint)
        .Field("waitingTurn", &Enemy::waitingTurn)
        .Field("patrolLimitLeft", &Enemy::patrolLimitLeft)
        .Field("patrolLimitRight", &Enemy::patrolLimitRight)
        .Field("isWaiting", &Enemy::isWaiting)
        .Field("waitingTime", &Enemy::waitingTime)
        .Field("_patrolLimitLeft", &Enemy::_patrolLimitLeft)
        .Field("_patrolLimitRight", &Enemy::_patrolLimitRight)
        .Field("parachuteSpeedPercent", &Enemy::parachuteSpeedPercent)
        .Field("parachuteObj", &Enemy::parachuteObj)
        .Field("enemyState", &Enemy::enemyState)
        .Field("enemyEffect", &Enemy::enemyEffect)
        .Field("healthBarOffset", &Enemy::healthBarOffset)
        .Field("canBeFreeze", &Enemy::canBeFreeze)
        .Field("timeFreeze", &Enemy::timeFreeze)
        .Field("dieFrozenFX", &Enemy::dieFrozenFX)
        .Field("canBeBurn", &Enemy::canBeBurn)
        .Field("timeBurn", &Enemy::timeBurn)
        .Field("damageBurningPerFrame", &Enemy::damageBurningPerFrame)
        .Field("canBeShock", &Enemy::canBeShock)
        .Field("timeShocking", &Enemy::timeShocking)
        .Field("damageShockingPerFrame", &Enemy::damageShockingPerFrame)
        .Field("soundDetectPlayer", &Enemy::soundDetectPlayer)
        .Field("soundHit", &Enemy::soundHit)
        .Field("soundDie", &Enemy::soundDie)
        .Field("soundDieBlow", &Enemy::soundDieBlow)
        .Field("soundSpawn", &Enemy::soundSpawn)
        .Field("soundRushToPlayerAttack", &Enemy::soundRushToPlayerAttack)
        .Field("currentHealth", &Enemy::currentHealth)
        .Field("hitPos", &Enemy::hitPos)
        .Field("knockBackForce", &Enemy::knockBackForce)
        .Field("isPlaying", &Enemy::isPlaying)
        .Field("isDead", &Enemy::isDead)
        .Field("isStopping", &Enemy::isStopping)
        .Field("healthBar", &Enemy::healthBar)
        .Field("shakingHelper", &Enemy::shakingHelper)
        .Field("moveSpeed", &Enemy::moveSpeed)
        .Field("allowLookAtPlayer", &Enemy::allowLookAtPlayer)
        .Field("controller", &Enemy::controller)
        .Field("velocity", &Enemy::velocity)
        .Field("velocityXSmoothing", &Enemy::velocityXSmoothing);
    // Methods registered here can be called by their text name, as Start does with FinishSpawning
    // through Invoke; renaming one means changing such strings too.
    t.Method("FinishSpawning", &Enemy::FinishSpawning)
        .Method("LookAtPlayer", &Enemy::LookAtPlayer)
        .Method("EatingPlayer", &Enemy::EatingPlayer)
        .Method("DismissDetectPlayer", &Enemy::DismissDetectPlayer)
        .Method("AnimSetTrigger", &Enemy::AnimSetTrigger)
        .Method("UnFreeze", &Enemy::UnFreeze)
        .Method("BurnOut", &Enemy::BurnOut)
        .Method("UnShock", &Enemy::UnShock);
}

// Lifecycle ------------------------------------------------------------------------------------

void Enemy::OnEnable() {
    // Raised on every enabling, and lowered again by death or game over.
    isPlaying = true;
}

void Enemy::Start() {
    // Seeded from the object before anything draws from the generator, so RandomSpread and
    // RandomInt run on this enemy's own sequence.
    random_.seed(LevelRandom::SeedFor(gameObject()));
    controller = GetComponent<Controller2D>();
    currentHealth = health;
    moveSpeed = walkSpeed;
    const float x = transform().position().x;
    // Turns the authored distances into world x limits around the starting place. With the
    // defaults an enemy starting at x 10 gets the limits 8 and 13.
    _patrolLimitLeft = x - patrolLimitLeft;
    _patrolLimitRight = x + patrolLimitRight;
    // A flyer has no pull downward, so both the motor's HandlePhysic and the enemy's own gravity
    // go off.
    if (enemyType == ENEMYTYPE::FLY) {
        if (Controller2D* c = controller.Get()) c->HandlePhysic = false;
        gravity = 0;
    }
    healthBar = HealthBarEnemyNew::Create(*this, healthBarOffset);
    if (!anim) anim = GetComponent<Animator>();
    shakingHelper = GetComponent<ShakingHelper>();
    // The shaker stays disabled until ApplyShock needs it, and UnShock disables it again.
    if (ShakingHelper* s = shakingHelper.Get()) s->SetEnabled(false);
    checkTarget = GetComponent<CheckTargetHelper>();
    if (enemyType == ENEMYTYPE::INWATER) FindWaterTop();
    ShowWarningIcon(false);

    // SetEnemyState works freely here unless the enemy is already EATING; the EATING case goes
    // through the virtual EatingPlayer, so a family can extend it.
    switch (startBehavior) {
        case STARTBEHAVIOR::NONE:
            SetEnemyState(ENEMYSTATE::WALK);
            break;
        case STARTBEHAVIOR::EATING:
            EatingPlayer();
            break;
        case STARTBEHAVIOR::BURROWUP:
            PlayOne(soundSpawn);
            SetEnemyState(ENEMYSTATE::SPAWNING);
            AnimSetTrigger("spawn");
            // The enemy stays in SPAWNING until the delay is over. FinishSpawning then moves it on
            // only if nothing else has changed the state.
            Invoke("FinishSpawning", spawnDelay);
            break;
        case STARTBEHAVIOR::PARACHUTE:
            SetEnemyState(ENEMYSTATE::WALK);
            Parachute(true);
            break;
        case STARTBEHAVIOR::JUMPUP:
            SetEnemyState(ENEMYSTATE::WALK);
            velocity.y = jumpShowUpForce;
            break;
    }

    // Comes after the start behaviour because it builds on it: CHASING starts detection with no
    // delay, and AIMPLAYER stops the walk speed set earlier in Start.
    switch (startAction) {
        case STARTACTION::CHASING:
            DetectPlayer(0);
            break;
        case STARTACTION::AIMPLAYER:
            allowLookAtPlayer = true;
            moveSpeed = 0;
            break;
        case STARTACTION::PATROL:
        case STARTACTION::STAND:
            break;
    }
}

void Enemy::MoveThrough(Controller2D* motor, Component& body, Vec2 displacement) {
    if (motor)
        motor->Move(displacement, false);
    else
        body.transform().SetPosition(body.transform().position() + displacement);
}

void Enemy::KeepBarUnmirrored(HealthBarEnemyNew* bar) {
    if (!bar) return;
    Vec2 s = bar->transform().localScale();
    s.x = std::fabs(s.x);
    bar->transform().SetLocalScale(s);
}

// Sets the highest y an INWATER enemy may reach. A water box whose top is at y 4 gives a limit of
// 3. With no water at the enemy's position, or water whose collider is not a box, waterLimitUp
// keeps its authored value.
void Enemy::FindWaterTop() {
    Collider2D* water =
        Physics2D::OverlapCircle(scene(), transform().position(), kWaterProbeRadius, waterLayer);
    if (!water) {
        Log::Error("YOU NEED PLACE THIS: " + gameObject().name() + " TO A WATER ZONE");
        return;
    }
    if (auto* box = water->gameObject().GetComponent<BoxCollider2D>())
        waterLimitUp = box->bounds().max.y - kWaterTopMargin;
}

void Enemy::Update() {
    // Damage comes before ShowEffect, so a shock that ends in death this frame also loses its tint
    // this frame.
    if (enemyEffect == ENEMYEFFECT::BURNING) CheckDamagePerFrame(damageBurningPerFrame);
    if (enemyEffect == ENEMYEFFECT::SHOKING) CheckDamagePerFrame(damageShockingPerFrame);
    ShowEffect();
    KeepBarUnmirrored(healthBar.Get());
}

void Enemy::ShowEffect() {
    // The sprites are searched and tinted only when the effect differs from the one last shown.
    // Code that changes an effect therefore just sets enemyEffect and leaves the colour to the
    // next Update.
    if (enemyEffect == shownEffect_) return;
    shownEffect_ = enemyEffect;
    const Color tint = enemyEffect == ENEMYEFFECT::FREEZE    ? kFreezeTint
                       : enemyEffect == ENEMYEFFECT::BURNING ? kBurnTint
                       : enemyEffect == ENEMYEFFECT::SHOKING ? kShockTint
                                                             : Color::White();
    for (SpriteRenderer* r : gameObject().GetComponentsInChildren<SpriteRenderer>(true))
        r->materialTint = tint;
}

// State ----------------------------------------------------------------------------------------

bool Enemy::LevelPlaying() {
    // Without a GameManager the level counts as not in play, so SetEnemyState leaves an EATING
    // enemy EATING.
    const GameManager* gm = GameManager::Instance.Get();
    return gm && gm->State == GameManager::GameState::Playing;
}

void Enemy::SetEnemyState(ENEMYSTATE state) {
    // An eating enemy keeps eating until the level is in play.
    if (enemyState == ENEMYSTATE::EATING && !LevelPlaying()) return;
    enemyState = state;
}

void Enemy::FinishSpawning() {
    // The delayed call may arrive after the enemy has died, the game has ended or another state
    // has begun; in those cases it must not force WALK.
    if (enemyState == ENEMYSTATE::SPAWNING && isPlaying) SetEnemyState(ENEMYSTATE::WALK);
}

bool Enemy::isFacingRight() const {
    return transform().localScale().x > 0;
}

void Enemy::TurnAround() {
    Vec2 s = transform().localScale();
    s.x = -s.x;
    transform().SetLocalScale(s);
}

bool Enemy::PlayerPosition(Vec2& at) const {
    const GameManager* gm = GameManager::Instance.Get();
    // Asks the GameManager for its player first and searches the scene only when there is no
    // manager. A manager without a player yields false, with no search.
    Component* p = PlayerComponent(gm ? gm->player() : FindScenePlayer(scene()));
    if (!p) return false;
    at = p->transform().position();
    return true;
}

void Enemy::AnimSetTrigger(const std::string& name) {
    if (Animator* a = anim.Get()) a->SetTrigger(name);
}

void Enemy::AnimSetBool(const std::string& name, bool value) {
    if (Animator* a = anim.Get()) a->SetBool(name, value);
}

void Enemy::AnimSetFloat(const std::string& name, float value) {
    if (Animator* a = anim.Get()) a->SetFloat(name, value);
}

void Enemy::ShowWarningIcon(bool show) {
    if (GameObject* icon = warningIconDetectPlayer.Get()) icon->SetActive(show);
}

float Enemy::RandomSpread(float x) {
    return LevelRandom::Range(random_, -x, x);
}

int Enemy::RandomInt(int a, int b) {
    // An empty or single-value range returns a without drawing, so it does not advance the
    // generator.
    if (b <= a) return a;
    // The remainder runs from 0 to b - a, which makes both ends reachable: for 2 and 4 it is 0, 1
    // or 2, giving 2, 3 or 4.
    return a + static_cast<int>(random_() % static_cast<std::uint32_t>(b - a + 1));
}

void Enemy::SpawnPooled(const PrefabRef& effect, Vec2 at) {
    if (!effect) return;
    if (GameObject* fx = SpawnSystemHelper::GetNextObject(effect, false)) {
        // Placed before it is activated, so the effect never starts at the spot where its last use
        // left it.
        fx->transform().SetPosition(at);
        fx->SetActive(true);
    }
}

void Enemy::SpawnLoot(GameObject& object) {
    const TypeInfo* loot = TypeRegistry::Find(kSpawnItemType);
    if (!loot) return;
    // IsA also accepts types derived from the loot type. The first match that is not being
    // destroyed drops the loot and ends the search, so one call drops at most once.
    for (const auto& c : object.components())
        if (!c->IsBeingDestroyed() && c->GetType().IsA(*loot)) {
            c->CallMethod("SpawnItem");
            return;
        }
}

// Detection ------------------------------------------------------------------------------------

void Enemy::DetectPlayer(float delayChase) {
    // The flag is set before the routine starts, so repeated calls while the player stays detected
    // neither replay the sound nor start a second delay. DismissDetectPlayer clears it and makes a
    // new detection possible.
    if (isPlayerDetected) return;
    isPlayerDetected = true;
    PlayOne(soundDetectPlayer);
    StartRoutine(DetectPlayerCo(delayChase));
}

Routine Enemy::DetectPlayerCo(float delayChase) {
    SetEnemyState(ENEMYSTATE::IDLE);
    ShowWarningIcon(true);
    co_await WaitForSeconds{delayChase};
    ShowWarningIcon(false);
    // An attack begun during the delay keeps its state instead of being cut off by WALK.
    if (enemyState == ENEMYSTATE::ATTACK) co_return;
    SetEnemyState(ENEMYSTATE::WALK);
    // The other detectPlayerAct values end here with the enemy walking.
    if (detectPlayerAct != DETECTPLAYER::RushIntoPlayer) co_return;
    StartRush();
}

void Enemy::StartRush() {
    AnimSetTrigger("rushIntoPlayer");
    Vec2 player;
    // With no player the aim point is just above the enemy itself, so the rush goes straight up.
    if (!PlayerPosition(player)) player = transform().position();
    rushIntoPlayerPoint = player + kRushAimOffset;
    const Vec2 to = rushIntoPlayerPoint - transform().position();
    // A near-zero vector has no usable direction and gives zero. From (0, 0) to a player at (3,
    // 3.5) the aim point is (3, 4), the distance 5 and the direction (0.6, 0.8).
    rushIntoPlayerDirection = to.Length() > kMinDirection ? to.Normalized() : Vec2{0, 0};
    SetEnemyState(ENEMYSTATE::RUSHINTOPLAYER);
    SoundManager::PlaySfx(soundRushToPlayerAttack);
    const float x = transform().position().x;
    // Turns only when the player is behind; at equal x the facing stays.
    if ((isFacingRight() && x > player.x) || (!isFacingRight() && x < player.x)) TurnAround();
    // The end is scheduled as soon as the rush starts, so the enemy disappears whether or not it
    // reaches the player.
    scene().Destroy(&gameObject(), kRushLifetime);
}

void Enemy::DismissDetectPlayer() {
    isPlayerDetected = false;
}

// Damage ---------------------------------------------------------------------------------------

void Enemy::TakeDamage(int damage, Vec2 force, GameObject* instigator, Vec2) {
    // The caller's hit point is dropped in favour of the enemy's position, and the hit counts as
    // Normal, so this form neither shocks nor marks an explosive hit.
    TakeDamage(static_cast<float>(damage), force, instigator, transform().position(), BulletFeature::Normal);
}

void Enemy::LoseHealth(float damage) {
    // The subtraction is done in 64 bits because it can leave the int range: 50 health minus the
    // lowest int is 2147483698, which is then held at the int maximum. Negative damage adds
    // health.
    const long long left = static_cast<long long>(currentHealth) - WholeDamage(damage);
    currentHealth = left < std::numeric_limits<int>::min()   ? std::numeric_limits<int>::min()
                    : left > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                             : static_cast<int>(left);
}

void Enemy::TakeDamage(float damage, Vec2 force, GameObject*, Vec2 hitPosition, BulletFeature bulletType) {
    // A dead or stopping enemy ignores the hit entirely, with no effects and no second death.
    if (isDead || enemyState == ENEMYSTATE::DEATH || isStopping) return;
    // Both values are stored before the outcome is chosen, because Hit passes the force to
    // KnockBack and Die places the frozen death effect at hitPos.
    hitPos = hitPosition;
    knockBackForce = force;
    LoseHealth(damage);
    if (hitFX)
        SpawnPooled(hitFX, hitPos + Vec2{RandomSpread(randomHitPoint.x), RandomSpread(randomHitPoint.y)});
    if (bloodPuddleFX)
        SpawnPooled(bloodPuddleFX, transform().position() + Vec2{RandomSpread(randomBloodPuddlePoint.x),
                                                                 RandomSpread(randomBloodPuddlePoint.y)});
    // The mark is never cleared here: an enemy that survives an explosion still blows up when a
    // later ordinary hit kills it.
    if (bulletType == BulletFeature::Explosion) explosiveHit_ = true;
    // Frame time turns the bullet's damage into a share per frame: 120 damage at 0.02 s per frame
    // is 2.4, of which LoseHealth takes 2 each frame. On an enemy already shocked this is ignored
    // and the earlier rate stays.
    if (bulletType == BulletFeature::Shocking) Shoking(damage * Time::deltaTime(), &gameObject());
    // The bar takes a fraction, 30 of 100 being 0.3. Without the casts the integer division would
    // give 0 for any partly drained bar. Health must not be zero, which the range on its field
    // ensures for authored values.
    if (HealthBarEnemyNew* b = healthBar.Get())
        b->UpdateValue(static_cast<float>(currentHealth) / static_cast<float>(health));

    if (currentHealth >= 1) {
        Hit();
        return;
    }
    // A killing hit leads to Die only if no explosion has struck the enemy, its dieBehavior is not
    // BLOWUP and it is not a BOMBER. Any one of these sends it to ExplodeNow instead.
    if (!explosiveHit_ && dieBehavior != DIEBEHAVIOR::BLOWUP && attackType != ATTACKTYPE::BOMBER) {
        if (dieBehavior == DIEBEHAVIOR::FALLOUT) {
            // Set before Die, so an override of Die already finds the upward velocity in place.
            velocity = kFallOutPop;
            if (Controller2D* c = controller.Get()) c->HandlePhysic = false;
        }
        Die();
        return;
    }
    ExplodeNow();
}

void Enemy::ExplodeNow() {
    // Dead from here on: the object goes at the end of the frame, and a second hit in the
    // same frame (a blast reaching two of its colliders) must not explode it again.
    isDead = true;
    // This path does not go through Die, so the loot, dieFX and death sound started there are not
    // used.
    isPlaying = false;
    if (!explosionFX.empty()) {
        // Picks one blast at random. RandomInt includes both ends, hence the size minus 1: three
        // entries give index 0, 1 or 2. The empty check above is needed because an empty list has
        // no valid index.
        const PrefabRef& blast =
            explosionFX[static_cast<size_t>(RandomInt(0, static_cast<int>(explosionFX.size()) - 1))];
        if (blast) Instantiate(scene(), blast, transform().position());
    }
    // The bomber's own blast is triggered while its object still exists, before the destruction is
    // requested.
    if (attackType == ATTACKTYPE::BOMBER)
        if (EnemyBomberAttack* bomber = bomberAttack.Get()) bomber->BlowUp();
    scene().Destroy(&gameObject());
}

// The quiet intake for burn and shock: health and bar change, but there is no hit effect, sound or
// Hit reaction. It calls Die directly, so a BLOWUP enemy or a bomber killed this way does not
// explode.
void Enemy::CheckDamagePerFrame(float damage) {
    // A burning body keeps its BURNING effect after death, so without this check Update would make
    // it die again every frame.
    if (enemyState == ENEMYSTATE::DEATH) return;
    LoseHealth(damage);
    if (HealthBarEnemyNew* b = healthBar.Get())
        b->UpdateValue(static_cast<float>(currentHealth) / static_cast<float>(health));
    if (currentHealth <= 0) Die();
}

void Enemy::Hit() {
    PlayOne(soundHit);
    switch (hitBehavior) {
        case HITBEHAVIOR::ACTIVE_SHIELD:
            if (GameObject* shield = shieldObj.Get())
                shield->SetActive(true);
            else
                Log::Error("This character need the Shield collider! " + gameObject().name());
            AnimSetBool("active_shield", true);
            break;
        case HITBEHAVIOR::CANKNOCKBACK:
            // Uses the force TakeDamage has just stored. KnockBack is empty in the base, so only a
            // family that overrides it moves.
            KnockBack(knockBackForce);
            break;
        case HITBEHAVIOR::ChasePlayer:
            // Being hit reveals the player at once, even outside the sensor's view; if the player
            // is already detected, nothing happens.
            DetectPlayer(0);
            break;
        case HITBEHAVIOR::NONE:
            break;
    }
}

// Marks the enemy dead before any effect or loot is created. The object itself is not destroyed
// here; families extend this method to finish the death.
void Enemy::Die() {
    isPlaying = false;
    isDead = true;
    isPlayerDetected = false;
    SetEnemyState(ENEMYSTATE::DEATH);
    Parachute(false);
    ShowWarningIcon(false);
    if (dieFX) {
        if (GameObject* fx = Instantiate(scene(), dieFX)) fx->transform().SetPosition(transform().position());
    }
    SpawnLoot(gameObject());
    // The effect still active at death decides the extra visuals, so it must not be cleared
    // earlier in this method.
    switch (enemyEffect) {
        case ENEMYEFFECT::FREEZE:
            if (dieFrozenFX) SpawnPooled(dieFrozenFX, hitPos);
            break;
        case ENEMYEFFECT::SHOKING:
            // Stops the shaking right away instead of leaving it to the pending ShockCo, whose
            // later UnShock then finds nothing to end.
            UnShock();
            break;
        case ENEMYEFFECT::EXPLOSION:
            DrawExplodingDeath();
            PlayOne(soundDieBlow);
            // Leaves before soundDie, so the explosion sound replaces the normal death sound.
            return;
        default:
            break;
    }
    PlayOne(soundDie);
}

void Enemy::DrawExplodingDeath() {
    const Vec2 at = transform().position();
    if (bloodPuddleFX) {
        // The limit is drawn anew at each check. Passes one and two always run, the third runs
        // when the draw is 3 or 4 and the fourth only on a 4. The result is two to four splashes,
        // with chances of 3/9, 4/9 and 2/9.
        for (int i = 0; i < RandomInt(2, 4); ++i)
            SpawnPooled(bloodPuddleFX, at + Vec2{RandomSpread(2 * randomBloodPuddlePoint.x),
                                                 RandomSpread(2 * randomBloodPuddlePoint.y)});
    }
    if (!explosionFX.empty()) {
        // The first pass always runs and the second runs on a draw of 2, so half the deaths show
        // two blasts. Each blast picks its own entry.
        for (int i = 0; i < RandomInt(1, 2); ++i)
            SpawnPooled(
                explosionFX[static_cast<size_t>(RandomInt(0, static_cast<int>(explosionFX.size()) - 1))], at);
    }
}

void Enemy::EatingPlayer() {
    AnimSetBool("eating", true);
    SetEnemyState(ENEMYSTATE::EATING);
}

// Effects --------------------------------------------------------------------------------------

bool Enemy::ResolveEffectFor(ENEMYEFFECT incoming) {
    if (enemyEffect == incoming) return false;
    if (enemyEffect == ENEMYEFFECT::SHOKING) {
        // Goes through UnShock rather than just clearing the effect, because the shaker has to be
        // stopped as well.
        UnShock();
    } else if (enemyEffect == ENEMYEFFECT::FREEZE) {
        SetEnemyEffect(ENEMYEFFECT::NONE);
        // A thaw by another effect wakes the animation as the freeze's own end does.
        if (Animator* a = anim.Get()) a->SetEnabled(true);
    } else if (enemyEffect == ENEMYEFFECT::BURNING) {
        SetEnemyEffect(ENEMYEFFECT::NONE);
    }
    return true;
}

void Enemy::Freeze(GameObject*) {
    // Resolving comes before the permission check, so an enemy that cannot be frozen still loses
    // its burn or shock.
    if (ResolveEffectFor(ENEMYEFFECT::FREEZE) && canBeFreeze) ApplyFreeze();
}

void Enemy::Burning(float damage, GameObject*) {
    if (ResolveEffectFor(ENEMYEFFECT::BURNING) && canBeBurn) ApplyBurning(damage);
}

void Enemy::Shoking(float damage, GameObject*) {
    if (ResolveEffectFor(ENEMYEFFECT::SHOKING) && canBeShock) ApplyShock(damage);
}

void Enemy::ApplyFreeze() {
    SetEnemyEffect(ENEMYEFFECT::FREEZE);
    if (Animator* a = anim.Get()) a->SetEnabled(false);
    // The routine is not cancelled if the freeze ends early. With the defaults, an enemy frozen at
    // 0 s, thawed by fire at 1 s and frozen again at 3 s thaws at 4 s, when the first routine
    // ends.
    StartRoutine(FreezeCo());
}

Routine Enemy::FreezeCo() {
    co_await WaitForSeconds{timeFreeze - 1};
    UnFreeze();
}

void Enemy::UnFreeze() {
    // FreezeCo may wake after another effect has taken over, and that effect must be left running.
    if (enemyEffect != ENEMYEFFECT::FREEZE) return;
    SetEnemyEffect(ENEMYEFFECT::NONE);
    // The families wake the animation on their next frame; a plain enemy needs it here.
    if (Animator* a = anim.Get()) a->SetEnabled(true);
}

void Enemy::ApplyBurning(float damage) {
    SetEnemyEffect(ENEMYEFFECT::BURNING);
    // The damage is taken as given for each frame, without scaling by frame time, so callers pass
    // a per-frame amount.
    damageBurningPerFrame = damage;
    StartRoutine(BurnCo());
}

Routine Enemy::BurnCo() {
    co_await WaitForSeconds{timeBurn - 1};
    // Tests the state and not the cause, so a burning enemy killed by a bullet is removed here
    // too. BurnOut afterwards finds the effect already cleared and does nothing.
    if (enemyState == ENEMYSTATE::DEATH) {
        // A body that burned to death is gone when the fire is out.
        SetEnemyEffect(ENEMYEFFECT::NONE);
        scene().Destroy(&gameObject());
    }
    BurnOut();
}

void Enemy::BurnOut() {
    if (enemyEffect == ENEMYEFFECT::BURNING) SetEnemyEffect(ENEMYEFFECT::NONE);
}

void Enemy::ApplyShock(float damage) {
    SetEnemyEffect(ENEMYEFFECT::SHOKING);
    damageShockingPerFrame = damage;
    if (ShakingHelper* s = shakingHelper.Get()) {
        // Start left the shaker disabled, so it is enabled before the shake begins.
        if (!s->enabled()) s->SetEnabled(true);
        s->DoShake(true);
    }
    StartRoutine(ShockCo());
}

Routine Enemy::ShockCo() {
    co_await WaitForSeconds{timeShocking};
    UnShock();
}

void Enemy::UnShock() {
    // Reached from ShockCo, from Die and from a replacing effect. Whichever comes first ends the
    // shock, and later calls return here without touching a newer effect.
    if (enemyEffect != ENEMYEFFECT::SHOKING) return;
    SetEnemyEffect(ENEMYEFFECT::NONE);
    if (ShakingHelper* s = shakingHelper.Get()) {
        s->StopShake();
        if (s->enabled()) s->SetEnabled(false);
    }
}

// Listener events ------------------------------------------------------------------------------

void Enemy::IGameOver() {
    isPlaying = false;
    // An enemy that is already eating carries on. Of the others, those with playerDieBehavior
    // EATING keep walking and the rest stand idle.
    if (enemyState == ENEMYSTATE::EATING) return;
    SetEnemyState(playerDieBehavior == PLAYERDIEBEHAVIOR::EATING ? ENEMYSTATE::WALK : ENEMYSTATE::IDLE);
}

void Enemy::IOnRespawn() {
    if (isDead) {
        // A dead enemy whose object still exists is hidden and not revived.
        gameObject().SetActive(false);
        return;
    }
    isPlaying = true;
    SetEnemyState(ENEMYSTATE::WALK);
    // Forgets the player, so the next detection runs in full with its sound and delay.
    DismissDetectPlayer();
}

}  // namespace ms
