// The hero's attack entry points: melee combo and dart throws.
#include "audio/SoundManager.h"
#include "platform/animation/Animator.h"
#include "player/MeleeAttack.h"
#include "player/Player.h"
#include "player/RangeAttack.h"

namespace ms {

namespace {

constexpr float kMeleeStandTime = 0.2f;  // seconds the hero stands still for a swing on the ground

void PlayVocal(const std::vector<AudioClipRef>& clips, float volume) {
    if (!clips.empty()) SoundManager::PlaySfx(clips, volume);
}

}  // namespace

void Player::MeleeAttack() {
    // The ms:: qualifier is required: inside Player, the plain name MeleeAttack finds this method
    // and hides the class.
    auto* melee = dynamic_cast<ms::MeleeAttack*>(meleeAttack.Get());
    if (isUsingShield || !isPlaying_ || wallSliding || !allowMeleeAttack || !melee) return;
    melee->Attack();
    // Read after Attack(), so the animator gets the combo value as that call left it.
    if (Animator* a = anim.Get()) a->SetInteger("combo_", melee->currentCombo);
    PlayVocal(meleeVocalSound, meleeVocalSoundVolume);
    if (isGrounded()) ForceStanding(kMeleeStandTime);
}

void Player::RangeAttack(bool power) {
    auto* range = dynamic_cast<ms::RangeAttack*>(rangeAttack.Get());
    if (!isPlaying_ || isUsingShield || !allowRangeAttack || !range) return;
    // A refused shot ends here, so the animation trigger, the vocal and the forced stand happen
    // only when Fire returns true.
    if (!range->Fire(power)) return;
    if (Animator* a = anim.Get()) a->SetTrigger("range_attack");
    PlayVocal(rangeVocalSound, rangeVocalSoundVolume);
    // The stand time comes from the range component, unlike the fixed 0.2 s of a melee swing; a
    // throw in the air never forces standing.
    if (range->standToFire && isGrounded()) ForceStanding(range->standTime);
}

void Player::HoldingNormalBullet(bool holdNormal) {
    isHoldNormalBullet = holdNormal;
}

}  // namespace ms
