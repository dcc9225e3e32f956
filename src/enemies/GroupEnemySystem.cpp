/*
 * Runs an ambush: it freezes groups of enemies, shows them to the player with a camera glide and
 * sets them loose all at once or wave by wave. Start leads to Prepare, which disables the members;
 * the player's entry starts TriggerCo, which waits while Update pans the camera and then wakes the
 * enemies. From then on Update counts the members left in listEnemyNeedKill_ and, at zero, starts
 * the next wave or ends the area. isWorked, isCameraLooking, isShowingNextGroup and isFinishUse
 * keep these steps in order across frames.
 */
#include "enemies/GroupEnemySystem.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "audio/SoundManager.h"
#include "camera/CameraFollow.h"
#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "enemies/GroupEnemySystemUI.h"
#include "level/LevelPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SpriteAnimation.h"
#include "platform/app/Trace.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "player/Player.h"

namespace ms {

MS_REGISTER_COMPONENT(GroupEnemySystem)

bool FieldCodec<GroupEnemySystem::GroupMiniEnemy>::Load(const json& j, GroupEnemySystem::GroupMiniEnemy& v,
                                                        LoadContext& ctx) {
    // Only a value that is not an object fails the load. An unknown key or a bad miniGroup is
    // reported and the rest is still read.
    if (!j.is_object()) return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "miniGroup") {
            ctx.Error("unknown key '" + it.key() + "' (expected miniGroup)");
            continue;
        }
        if (!FieldCodec<std::vector<Handle<GameObject>>>::Load(*it, v.miniGroup, ctx))
            ctx.Error("'miniGroup' has the wrong type (" + std::string(detail::JsonTypeName(*it)) + ")");
    }
    return true;
}

void FieldCodec<GroupEnemySystem::GroupMiniEnemy>::Save(const GroupEnemySystem::GroupMiniEnemy& v, json& out,
                                                        SaveContext& ctx) {
    out = {{"miniGroup", SaveValue(v.miniGroup, ctx)}};
}

void GroupEnemySystem::Reflect(TypeBuilder<GroupEnemySystem>& t) {
    t.Field("showEnemyType", &GroupEnemySystem::showEnemyType)
        .Field("isWorked", &GroupEnemySystem::isWorked)
        .Field("EnemyGroup", &GroupEnemySystem::EnemyGroup)
        .Field("showOrderGroup", &GroupEnemySystem::showOrderGroup)
        .Field("sendMessage", &GroupEnemySystem::sendMessage)
        .Field("trySendAMessage", &GroupEnemySystem::trySendAMessage)
        .Field("currentGroup", &GroupEnemySystem::currentGroup)
        .Field("soundShowUp", &GroupEnemySystem::soundShowUp)
        .Field("soundWarning", &GroupEnemySystem::soundWarning)
        .Field("soundClean", &GroupEnemySystem::soundClean)
        .Field("soundGetKey", &GroupEnemySystem::soundGetKey)
        .Field("targetCameraLook", &GroupEnemySystem::targetCameraLook)
        .Field("isCameraLooking", &GroupEnemySystem::isCameraLooking)
        .Field("mainCameraStartPoint", &GroupEnemySystem::mainCameraStartPoint)
        .Field("moveCameraPercent", &GroupEnemySystem::moveCameraPercent)
        .Field("moveCameraToTarget", &GroupEnemySystem::moveCameraToTarget)
        .Field("moveCameraSpeed", &GroupEnemySystem::moveCameraSpeed)
        .Range(0.01, 1000)
        .Field("getKeyType", &GroupEnemySystem::getKeyType)
        .Field("isFinishUse", &GroupEnemySystem::isFinishUse)
        .Field("isShowingNextGroup", &GroupEnemySystem::isShowingNextGroup)
        .Field("groupNames", &GroupEnemySystem::groupNames);
}

namespace {

// The engine's own components (physics, drawing, sound, animation) are not behaviours:
// they keep a frozen member standing, drawn and hittable.
bool IsBehaviour(const Component& c) {
    return !dynamic_cast<const Collider2D*>(&c) && !dynamic_cast<const Rigidbody2D*>(&c) &&
           !dynamic_cast<const SpringJoint2D*>(&c) && !dynamic_cast<const SpriteRenderer*>(&c) &&
           !dynamic_cast<const LineRenderer*>(&c) && !dynamic_cast<const ParticleSystem*>(&c) &&
           !dynamic_cast<const AudioSource*>(&c) && !dynamic_cast<const Animator*>(&c) &&
           !dynamic_cast<const SpriteAnimation*>(&c);
}

// Raw pointers, good for immediate use only; code that waits a frame must turn them into handles
// first, as WaveCo does.
std::vector<Component*> Behaviours(GameObject& member) {
    std::vector<Component*> out;
    for (const auto& c : member.components())
        if (!c->IsBeingDestroyed() && IsBehaviour(*c)) out.push_back(c.get());
    return out;
}

}  // namespace

// Builds one group per word of groupNames, holding every object with exactly that name. A word
// without a match still adds an empty group, so group numbers keep following the words. With no
// order given the groups run in sequence: three words give 1, 2, 3.
void GroupEnemySystem::GroupsFromNames() {
    std::istringstream words(groupNames);
    std::string word;
    while (words >> word) {
        GroupMiniEnemy group;
        for (GameObject* o : scene().objects())
            if (!o->IsBeingDestroyed() && o->name() == word) group.miniGroup.emplace_back(o);
        if (group.miniGroup.empty())
            Log::Error(LogPrefix() + ": groupNames names '" + word +
                       "', but no object of the level has that name");
        EnemyGroup.push_back(std::move(group));
    }
    if (showOrderGroup.empty())
        for (size_t i = 0; i < EnemyGroup.size(); ++i) showOrderGroup.push_back(static_cast<int>(i) + 1);
}

// Group numbers start at 1, as in showOrderGroup. With three groups, 1 to 3 are valid, while 0 and
// 4 give null.
const GroupEnemySystem::GroupMiniEnemy* GroupEnemySystem::Group(int number) const {
    if (number < 1 || number > static_cast<int>(EnemyGroup.size())) return nullptr;
    return &EnemyGroup[static_cast<size_t>(number - 1)];
}

void GroupEnemySystem::Start() {
    if (EnemyGroup.empty() && !groupNames.empty()) GroupsFromNames();
    // May still be null here; TriggerCo looks for the camera again when the player enters.
    mainCamera_ = CameraFollow::Instance.Get();
    StartRoutine(Prepare());
    // The warning loop gets a source of its own so that TriggerCo can start it with the glide and
    // stop it afterwards.
    AudioSource* loop = gameObject().AddComponent<AudioSource>();
    loop->clip = soundWarning;
    loop->loop = true;
    loop->volume = 1.0f;
    soundWarningScr_ = loop;
}

Routine GroupEnemySystem::Prepare() {
    // Every member runs its own first frame before it is frozen.
    co_await NextFrame{};
    listEnemyNeedKill_.clear();
    listMono_.clear();
    for (const GroupMiniEnemy& group : EnemyGroup) {
        for (const Handle<GameObject>& h : group.miniGroup) {
            GameObject* member = h.Get();
            if (!member) continue;
            for (Component* c : Behaviours(*member)) {
                // Remembered so that WakeAll can enable exactly what was frozen here.
                listMono_.emplace_back(c);
                c->SetEnabled(false);
            }
            // In OneByOne the members stay hidden until their wave, and WaveCo fills the kill
            // list. In ShowAll everyone stands visible but frozen and counts from the start.
            if (showEnemyType == SHOWENEMYTYPE::OneByOne) {
                member->SetActive(false);
            } else {
                member->SetActive(true);
                listEnemyNeedKill_.push_back(h);
            }
        }
    }
    // The first wave is shown while still frozen, so the camera glide has something to look at;
    // its behaviours stay off until WaveCo.
    if (!showOrderGroup.empty())
        if (const GroupMiniEnemy* first = Group(showOrderGroup[0]))
            for (const Handle<GameObject>& h : first->miniGroup)
                if (GameObject* member = h.Get()) member->SetActive(true);
}

void GroupEnemySystem::OnTriggerEnter2D(Collider2D& other) {
    if (isWorked || triggered_) return;
    Player* player = LevelPlayer::Find(scene());
    // Compares the object itself, so enemies, bullets and colliders on other objects do not set
    // off the ambush.
    if (!player || &other.gameObject() != &player->gameObject()) return;
    // isWorked comes only once the glide is over; until then this keeps a second entry
    // from starting a second glide.
    triggered_ = true;
    // The trace reports the area entered last.
    Latest = this;
    StartRoutine(TriggerCo(player));
}

// Holds the player for the length of the glide, then starts the fight. The routine spans many
// frames, so the player, camera, UI and sound are fetched again after the wait instead of being
// kept as pointers.
Routine GroupEnemySystem::TriggerCo(Handle<Player> player) {
    if (Player* p = player.Get()) p->PausePlayer(true);
    SoundManager::PlaySfx(soundShowUp);
    CameraFollow* camera = mainCamera_.Get();
    if (!camera) camera = CameraFollow::Instance.Get();
    mainCamera_ = camera;
    if (!camera || !targetCameraLook) {
        // Without them there is nothing to glide; the fight starts at once rather than
        // holding the player for ever.
        Log::Error(LogPrefix() +
                   (camera ? ": targetCameraLook is not set" : ": the level has no follow camera") +
                   "; the camera does not look ahead");
    } else {
        // Following must stop first, or the follow camera and PanCamera would both set the
        // position. The start point is kept for the way back.
        camera->SetIsFollowing(false);
        mainCameraStartPoint = camera->transform().position();
        moveCameraPercent = 0;
        moveCameraToTarget = true;
        isCameraLooking = true;
        if (GroupEnemySystemUI* ui = GroupEnemySystemUI::Instance.Get()) ui->ShowWarning(true);
        if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(true);
        if (AudioSource* loop = soundWarningScr_.Get()) loop->Play();
        while (isCameraLooking) co_await NextFrame{};
        if (CameraFollow* c = mainCamera_.Get()) c->SetIsFollowing(true);
        if (GroupEnemySystemUI* ui = GroupEnemySystemUI::Instance.Get()) ui->ShowWarning(false);
        if (SoundManager* sound = SoundManager::Instance.Get()) sound->PauseMusic(false);
        if (AudioSource* loop = soundWarningScr_.Get()) loop->Stop();
    }
    // Reached with or without a glide, so the player is released on both paths.
    if (Player* p = player.Get()) p->PausePlayer(false);
    if (showEnemyType == SHOWENEMYTYPE::ShowAll)
        WakeAll();
    else
        StartRoutine(WaveCo());
    // Set only after the wake-up has been started, because from here on Update treats an empty
    // kill list as a beaten wave.
    isWorked = true;
}

void GroupEnemySystem::Update() {
    if (isFinishUse) return;
    if (isCameraLooking) PanCamera();
    if (!isWorked || isCameraLooking) return;
    // Until a wave's members are listed this count can stay at zero for several frames, so WaveCo
    // may be started repeatedly; its own flag turns the extra calls away.
    if (EnemiesLeft() > 0) return;
    if (showEnemyType == SHOWENEMYTYPE::ShowAll)
        Cleared();
    else
        StartRoutine(WaveCo());
}

// Moves the camera from its start to the target and back, one step per frame. Clearing
// isCameraLooking is what lets TriggerCo go on, so losing the camera or the target also ends the
// glide.
void GroupEnemySystem::PanCamera() {
    CameraFollow* camera = mainCamera_.Get();
    GameObject* look = targetCameraLook.Get();
    if (!camera || !look) {
        isCameraLooking = false;
        return;
    }
    // The percentage runs from 0 to 1 on each leg, so the time does not depend on the distance: a
    // moveCameraSpeed of 0.5 takes about 2 seconds each way.
    moveCameraPercent += moveCameraSpeed * Time::deltaTime();
    const float t = Mathf::Clamp01(moveCameraPercent);
    const Vec2 start = mainCameraStartPoint;
    const Vec2 target = look->transform().position();
    if (moveCameraToTarget) {
        camera->transform().SetPosition(start + (target - start) * t);
        // Within 0.1 units counts as arrived. On a leg of 10 units that is just past t = 0.99; the
        // percentage then restarts for the way back.
        if ((camera->transform().position() - target).Length() < 0.1f) {
            moveCameraPercent = 0;
            moveCameraToTarget = false;
        }
    } else {
        camera->transform().SetPosition(target + (start - target) * t);
        if ((camera->transform().position() - start).Length() < 0.1f) isCameraLooking = false;
    }
}

// A member is beaten when it is gone, switched off or has a dead Enemy component. One without an
// Enemy component therefore counts as standing until it is destroyed or switched off.
bool GroupEnemySystem::IsMemberBeaten(const GameObject* member) const {
    if (!member || member->IsBeingDestroyed() || !member->activeInHierarchy()) return true;
    bool dead = false;
    member->ForEachComponent<Enemy>([&dead](const Enemy& e) { dead = dead || e.isDead; });
    return dead;
}

int GroupEnemySystem::EnemiesLeft() const {
    int left = 0;
    for (const Handle<GameObject>& h : listEnemyNeedKill_) left += IsMemberBeaten(h.Get()) ? 0 : 1;
    return left;
}

void GroupEnemySystem::SendWakeUp(GameObject& member) {
    member.SendMessage(trySendAMessage);
    member.SendMessage("IPlay");
}

// Enables all that Prepare froze, in one frame. The messages go out once per behaviour, so a
// member with two behaviours receives them twice and its receivers must bear repeats.
void GroupEnemySystem::WakeAll() {
    for (const Handle<Component>& h : listMono_) {
        Component* c = h.Get();
        if (!c) continue;
        c->SetEnabled(true);
        if (sendMessage) SendWakeUp(c->gameObject());
    }
}

// Brings on the next wave, or ends the area when none is left. currentGroup counts the waves done
// and indexes showOrderGroup, whose entries are group numbers: with the order 2, 1 the first wave
// is group 2.
Routine GroupEnemySystem::WaveCo() {
    if (isShowingNextGroup) co_return;
    // Stays set through the waits below, which keeps Update from starting the same wave twice.
    isShowingNextGroup = true;
    if (currentGroup >= static_cast<int>(EnemyGroup.size())) {
        Cleared();
        co_return;
    }
    // An order list shorter than the number of groups yields 0, which Group rejects.
    const int number =
        currentGroup < static_cast<int>(showOrderGroup.size()) ? showOrderGroup[currentGroup] : 0;
    const GroupMiniEnemy* group = Group(number);
    if (!group) {
        if (number > static_cast<int>(EnemyGroup.size()))
            Log::Error(LogPrefix() + ": WRONG SET ORDER, MUST LOWER THAN OR EQUAL ENEMY GROUP NUMBER");
        else
            Log::Error(LogPrefix() + ": showOrderGroup has no group number 1 to " +
                       std::to_string(EnemyGroup.size()) + " for wave " + std::to_string(currentGroup + 1));
        co_return;
    }
    // A copy, so the loops do not depend on EnemyGroup staying unchanged while the routine waits
    // between frames.
    const std::vector<Handle<GameObject>> members = group->miniGroup;
    for (const Handle<GameObject>& h : members)
        if (GameObject* member = h.Get()) member->SetActive(true);
    for (const Handle<GameObject>& h : members) {
        GameObject* member = h.Get();
        if (!member) continue;
        // Handles, because a behaviour may be destroyed during the waits of this loop.
        std::vector<Handle<Component>> behaviours;
        for (Component* c : Behaviours(*member)) behaviours.emplace_back(c);
        for (const Handle<Component>& b : behaviours) {
            Component* c = b.Get();
            if (!c) continue;
            listMono_.push_back(b);
            c->SetEnabled(true);
            // One behaviour wakes per frame: three members with two each take six frames. The wait
            // also puts the messages a frame after the enabling.
            co_await NextFrame{};
            if (sendMessage)
                if (GameObject* m = h.Get()) SendWakeUp(*m);
        }
    }
    // Replaces the list of the beaten wave only when all are awake. A member killed in the
    // meantime already counts as beaten. The flag is released after the list is filled, so Update
    // never sees an open gate with the old list.
    listEnemyNeedKill_ = members;
    ++currentGroup;
    isShowingNextGroup = false;
}

// Ends the area for good: isFinishUse stops Update at its first line, so the sounds, the key and
// the message come once.
void GroupEnemySystem::Cleared() {
    SoundManager::PlaySfx(soundClean);
    if (getKeyType == GETKEYTYPE::KEY) {
        if (GameManager* game = GameManager::Instance.Get()) game->SetIsHasKey(true);
        SoundManager::PlaySfx(soundGetKey);
    }
    if (GroupEnemySystemUI* ui = GroupEnemySystemUI::Instance.Get()) ui->ShowClean();
    isFinishUse = true;
}

namespace {
// Adds nothing to the trace until a player has entered an area. "wave" is the number of waves
// fully woken in OneByOne; ShowAll does not advance it, so "cleared" is the value to watch there.
const int kTraceRegistered = Trace::AddContributor([](nlohmann::json& frame) {
    const GroupEnemySystem* area = GroupEnemySystem::Latest.Get();
    if (!area) return;
    frame["ambush"] = {{"wave", area->currentGroup},
                       {"waves", static_cast<int>(area->EnemyGroup.size())},
                       {"cleared", area->isFinishUse}};
    if (const GameManager* game = GameManager::Instance.Get()) frame["ambush"]["key"] = game->isHasKey();
});
}  // namespace

}  // namespace ms
