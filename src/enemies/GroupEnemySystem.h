#pragma once
// An ambush area. Its members (enemies, spawners, anything with behaviour components)
// stand frozen or hidden until the player walks into the area's trigger; then the player
// is held while the camera glides to `targetCameraLook` and back, under the warning
// banner and the looping warning sound, and the members wake: all at once (ShowAll), or
// one group after another (OneByOne), each when the one before is beaten. Beating the
// last one plays the cleared sound, shows the cleared banner and, with KEY, hands the
// player the key of the level's locked gates. An area works once per level load.
//
// Groups are numbered from 1 in `EnemyGroup` order; wave k wakes the group
// `showOrderGroup[k]`, and there are as many waves as groups (a group may come twice).
//
// "Behaviour components" are a member's own game components: its colliders, bodies,
// renderers, sounds and animator stay on, so a frozen enemy stands in its idle pose and
// can still be hit. A member is beaten once it is destroyed or inactive, or, as enemies
// stay on the ground after dying, once its enemy component says it is dead.
//
// Levels built from layouts cannot write lists of references, so `groupNames` names the
// groups instead: "Wave1 Wave2" makes group 1 of every object of the level named Wave1
// and group 2 of those named Wave2. It is read once, on the first frame, when
// `EnemyGroup` is empty; `showOrderGroup` left empty then shows the groups in order.
//
// Trace: "ambush" {wave, waves, cleared, key} of the latest area the player set off: the
// number of waves woken so far, how many there are, whether it is cleared, and whether
// the player holds a gate key now.
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/math/Vec2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflect.h"

namespace ms {

class AudioSource;
class CameraFollow;
class Player;

class GroupEnemySystem : public Component {
    MS_COMPONENT(GroupEnemySystem, Component)
  public:
    enum class SHOWENEMYTYPE : int32_t { ShowAll = 0, OneByOne = 1 };
    enum class GETKEYTYPE : int32_t { KEY = 0, NOKEY = 1 };

    struct GroupMiniEnemy {
        std::vector<Handle<GameObject>> miniGroup;
        bool operator==(const GroupMiniEnemy&) const = default;
    };

    // The latest area the player set off (for the trace).
    static inline Handle<GroupEnemySystem> Latest;

    SHOWENEMYTYPE showEnemyType = SHOWENEMYTYPE::ShowAll;
    bool isWorked = false;
    std::vector<GroupMiniEnemy> EnemyGroup;
    std::vector<int> showOrderGroup;
    bool sendMessage = false;
    std::string trySendAMessage = "Play";
    int currentGroup = 0;
    AudioClipRef soundShowUp;
    AudioClipRef soundWarning;
    AudioClipRef soundClean;
    AudioClipRef soundGetKey;
    Handle<GameObject> targetCameraLook;
    bool isCameraLooking = false;
    Vec2 mainCameraStartPoint;
    float moveCameraPercent = 0;
    bool moveCameraToTarget = true;
    float moveCameraSpeed = 5;  // progress of one glide per second
    GETKEYTYPE getKeyType = GETKEYTYPE::KEY;
    bool isFinishUse = false;
    bool isShowingNextGroup = false;
    std::string groupNames;

    // Members of the current step still standing (see the header comment).
    int EnemiesLeft() const;
    // The members' behaviour components gathered so far.
    const std::vector<Handle<Component>>& listMono() const { return listMono_; }
    bool IsMemberBeaten(const GameObject* member) const;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    static void Reflect(TypeBuilder<GroupEnemySystem>& t);

  private:
    Routine Prepare();
    Routine TriggerCo(Handle<Player> player);
    Routine WaveCo();
    void PanCamera();
    void WakeAll();
    void Cleared();
    void SendWakeUp(GameObject& member);
    void GroupsFromNames();
    const GroupMiniEnemy* Group(int number) const;

    Handle<CameraFollow> mainCamera_;
    Handle<AudioSource> soundWarningScr_;
    std::vector<Handle<Component>> listMono_;
    std::vector<Handle<GameObject>> listEnemyNeedKill_;
    bool triggered_ = false;
};

template <>
struct FieldCodec<GroupEnemySystem::GroupMiniEnemy> {
    static constexpr const char* name = "group {\"miniGroup\": [references]}";
    static bool Load(const json& j, GroupEnemySystem::GroupMiniEnemy& v, LoadContext& ctx);
    static void Save(const GroupEnemySystem::GroupMiniEnemy& v, json& out, SaveContext& ctx);
};

}  // namespace ms

MS_ENUM_NAMES(ms::GroupEnemySystem::SHOWENEMYTYPE, "ShowAll", "OneByOne")
MS_ENUM_NAMES(ms::GroupEnemySystem::GETKEYTYPE, "KEY", "NOKEY")
