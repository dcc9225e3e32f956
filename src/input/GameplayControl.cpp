/*
 * Builds the action asset from the embedded text, lays the player's saved bindings over it and
 * hands out pointers into it. The constructor resolves the map and its actions once; Slots pairs
 * those cached pointers with handler methods, and SetCallbacks turns each pair into three
 * subscriptions, one per phase. The asset owns what the raw pointers here refer to, so Dispose
 * takes back the subscriptions and the registration with Input before it frees the asset. A null
 * asset_ marks a disposed collection, and the lookups test it first. Nothing in the constructor
 * enables the map: a consumer does that itself.
 */
#include "input/GameplayControl.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/app/Engine.h"
#include "platform/input/ControlPath.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/TextCompare.h"

namespace ms {

// The controls of the game. Every binding is one control; the ids are ours and only need
// to be unique. Order matters: the phases of one frame are reported in binding order.
const char* const GameplayControl::kJson = R"json(
{
"name": "GameplayControl",
"maps": [{
  "name": "PlayerControl",
  "id": "5b464629-d728-43f4-93d7-ab985e4a88c3",
  "actions": [
    {"name": "Melee", "type": "Button", "id": "f453d8e5-972d-44e6-8c57-8d6f88867490",
     "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
    {"name": "Jump", "type": "Button", "id": "4fcf78c1-f1a7-45a4-bd12-e4858cac270f",
     "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
    {"name": "Dash", "type": "Button", "id": "69abd9ca-ddee-4b8a-965d-0a294e5dd237",
     "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
    {"name": "Throw", "type": "Button", "id": "5534f579-2976-47b1-9245-a4c71a6eac62",
     "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
    {"name": "Hide", "type": "Button", "id": "a66d80d0-750c-4b27-9c0f-cad3ae0d7bc6",
     "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
    {"name": "Power Skill", "type": "Button", "id": "9cc6812b-40c6-4cfb-8f3c-3f01adebb6a3",
     "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
    {"name": "D Left", "type": "Button", "id": "794b1e5b-d441-4653-a0ea-c12583105121",
     "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
    {"name": "D Right", "type": "Button", "id": "4735d4f6-48cb-4333-9614-47740e1a82dd",
     "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
    {"name": "D Up", "type": "Button", "id": "dfa90e19-2ad8-4d3e-881c-e52879b14738",
     "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
    {"name": "D Down", "type": "Button", "id": "e2eba2e9-8688-4efc-af31-48e1e4d3ca8a",
     "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
    {"name": "Pause", "type": "Button", "id": "6ea11b57-f6b8-4d5d-9222-bb725510de4a",
     "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
    {"name": "Block", "type": "Button", "id": "0e6c0ac4-9c3a-4b71-a2b8-4f2de90d5ccd",
     "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false}
  ],
  "bindings": [
    {"id": "e7a1c39d-bf93-4475-84ec-594c584805fe", "path": "<Keyboard>/k", "action": "Throw",
     "name": "", "groups": "", "interactions": "", "processors": "",
     "isComposite": false, "isPartOfComposite": false},
    {"id": "1a26940d-6632-4af5-b75c-811a7b6d1fa7", "path": "<Gamepad>/buttonNorth", "action": "Throw",
     "name": "", "groups": "", "interactions": "", "processors": "",
     "isComposite": false, "isPartOfComposite": false},
    {"id": "13f04e53-237f-4744-979d-40bc96965e17", "path": "<Keyboard>/a", "action": "D Left",
     "name": "", "groups": "", "interactions": "", "processors": "",
     "isComposite": false, "isPartOfComposite": false},
    {"id": "7336628d-5cba-4b4f-9772-26a40ac4393e", "path": "<Gamepad>/leftStick/left", "action": "D Left",
     "name": "", "groups": "", "interactions": "", "processors": "",
     "isComposite": false, "isPartOfComposite": false},
    {"id": "478b01b2-ceb7-4d33-955b-ca14de241e35", "path": "<Keyboard>/d", "action": "D Right",
     "name": "", "groups": "", "interactions": "", "processors": "",
     "isComposite": false, "isPartOfComposite": false},
    {"id": "c9f25b25-7a73-4a6d-900e-084e29336db4", "path": "<Gamepad>/leftStick/right", "action": "D Right",
     "name": "", "groups": "", "interactions": "", "processors": "",
     "isComposite": false, "isPartOfComposite": false},
    {"id": "254ca92e-3e37-4627-8a2d-5d73fe97c40a", "path": "<Keyboard>/l", "action": "Dash",
     "name": "", "groups": "", "interactions": "", "processors": "",
     "isComposite": false, "isPartOfComposite": false},
    {"id": "392767d7-4720-4a3f-ab39-421534e46cca", "path": "<Keyboard>/w", "action": "D Up",
     "name": "", "groups": "", "interactions": "", "processors": "",
     "isComposite": false, "isPartOfComposite": false},
    {"id": "75df05c9-3343-4aa7-b24e-9c8e092a0fad", "path": "<Keyboard>/s", "action": "D Down",
     "name": "", "groups": "", "interactions": "", "processors": "",
     "isComposite": false, "isPartOfComposite": false},
    {"id": "4528630c-1f85-491f-a08e-a1a926329d2c", "path": "<Keyboard>/escape", "action": "Pause",
     "name": "", "groups": "", "interactions": "", "processors": "",
     "isComposite": false, "isPartOfComposite": false},
    {"id": "c508a957-5eb2-41db-9347-eb33c77602a6", "path": "<Gamepad>/start", "action": "Pause",
     "name": "", "groups": "", "interactions": "", "processors": "",
     "isComposite": false, "isPartOfComposite": false},
    {"id": "ebcd3fbd-42f1-4d5f-9ec3-e3e4830fe70f", "path": "<Keyboard>/p", "action": "Power Skill",
     "name": "", "groups": "", "interactions": "", "processors": "",
     "isComposite": false, "isPartOfComposite": false},
    {"id": "1c75d2ef-d07b-4c78-ba2b-42546ca4ee22", "path": "<Keyboard>/h", "action": "Hide",
     "name": "", "groups": "", "interactions": "", "processors": "",
     "isComposite": false, "isPartOfComposite": false},
    {"id": "ff36c1ec-18ed-488d-bdff-7203612befb0", "path": "<Keyboard>/j", "action": "Melee",
     "name": "", "groups": "", "interactions": "", "processors": "",
     "isComposite": false, "isPartOfComposite": false},
    {"id": "015b99b5-db74-45dd-a8d6-a4edf0d99333", "path": "<Gamepad>/buttonWest", "action": "Melee",
     "name": "", "groups": "", "interactions": "", "processors": "",
     "isComposite": false, "isPartOfComposite": false},
    {"id": "70a8c201-5b5a-46a5-a477-1425efc1d9ce", "path": "<Keyboard>/space", "action": "Jump",
     "name": "", "groups": "", "interactions": "", "processors": "",
     "isComposite": false, "isPartOfComposite": false},
    {"id": "61952254-5295-48db-a1de-2869b5efc9de", "path": "<Gamepad>/buttonSouth", "action": "Jump",
     "name": "", "groups": "", "interactions": "", "processors": "",
     "isComposite": false, "isPartOfComposite": false},
    {"id": "d077916b-b111-4dd8-9a0a-dd727834bac5", "path": "<Keyboard>/n", "action": "Block",
     "name": "", "groups": "", "interactions": "", "processors": "",
     "isComposite": false, "isPartOfComposite": false}
  ]
}],
"controlSchemes": []
})json";

// The player's own bindings live beside the saved progress.
std::filesystem::path GameplayControl::OverrideFile() {
    // The running engine's saveDir wins. Without an engine, or with that option left empty, the
    // settings store's default directory is used. KeyRebinding writes to the path this returns, so
    // the writer and the reader of the overrides cannot drift apart. Only the path is worked out
    // here; whether the file exists is not checked.
    std::filesystem::path dir;
    if (Engine::HasCurrent()) dir = Engine::Current().options().saveDir;
    if (dir.empty()) dir = SettingsStore::DefaultDirectory();
    return dir / InputActionAsset::kOverrideFileName;
}

// Order counts here: the overrides go in before Input::Register, so the collection already carries
// the player's bindings when Input first updates it. If the map is missing, the error is logged,
// the action pointers keep their null defaults, and the asset is registered all the same.
GameplayControl::GameplayControl() : asset_(InputActionAsset::FromJson(kJson, kSource)) {
    asset_->ApplyOverrides(OverrideFile());
    m_PlayerControl = asset_->FindActionMap("PlayerControl");
    if (!m_PlayerControl) {
        Log::Error(std::string(kSource) + ": there is no action map 'PlayerControl'");
    } else {
        // LookUp goes through m_PlayerControl, so these calls belong in the branch where the map
        // was found. The strings must match the "name" entries of kJson, spaces included: "Power
        // Skill" and "D Left", not the spelling of the members.
        m_PlayerControl_Melee = LookUp("Melee");
        m_PlayerControl_Jump = LookUp("Jump");
        m_PlayerControl_Dash = LookUp("Dash");
        m_PlayerControl_Throw = LookUp("Throw");
        m_PlayerControl_Hide = LookUp("Hide");
        m_PlayerControl_PowerSkill = LookUp("Power Skill");
        m_PlayerControl_DLeft = LookUp("D Left");
        m_PlayerControl_DRight = LookUp("D Right");
        m_PlayerControl_DUp = LookUp("D Up");
        m_PlayerControl_DDown = LookUp("D Down");
        m_PlayerControl_Pause = LookUp("Pause");
        m_PlayerControl_Block = LookUp("Block");
    }
    // Input gets a plain pointer while asset_ keeps the ownership, which is why Dispose has to
    // unregister before it resets asset_.
    Input::Register(asset_.get());
}

// Goes through Dispose, which returns at once when the owner has already called it.
GameplayControl::~GameplayControl() {
    Dispose();
}

// Requires m_PlayerControl to be set. A missing action costs one log line and a null pointer, not
// the whole collection: SetCallbacks skips null actions, and the other actions still work.
InputAction* GameplayControl::LookUp(const char* actionName) const {
    InputAction* action = m_PlayerControl->FindAction(actionName);
    if (!action)
        Log::Error(std::string(kSource) + ": the map 'PlayerControl' has no action '" + actionName + "'");
    return action;
}

void GameplayControl::Dispose() {
    // Makes a second call harmless, such as the destructor's after an explicit Dispose.
    if (!asset_) return;
    // The events are members of the actions, which go away with the asset, so this loop must run
    // before asset_.reset(); afterwards the stored event pointers would dangle.
    for (auto& [event, id] : callbackSubscriptions_) event->Unsubscribe(id);
    callbackSubscriptions_.clear();
    m_PlayerControlActionsCallbackInterface = nullptr;
    Input::Unregister(asset_.get());
    // Views made by PlayerControl() read these members through the wrapper on each access.
    // Clearing them makes such a view answer null instead of a freed action, for as long as the
    // collection object itself exists.
    m_PlayerControl = nullptr;
    for (InputAction** a :
         {&m_PlayerControl_Melee, &m_PlayerControl_Jump, &m_PlayerControl_Dash, &m_PlayerControl_Throw,
          &m_PlayerControl_Hide, &m_PlayerControl_PowerSkill, &m_PlayerControl_DLeft, &m_PlayerControl_DRight,
          &m_PlayerControl_DUp, &m_PlayerControl_DDown, &m_PlayerControl_Pause, &m_PlayerControl_Block})
        *a = nullptr;
    // Frees the asset last, when neither Input nor this class refers to it any more. It also sets
    // asset_ to null, the state the other methods test for.
    asset_.reset();
}

// Compares the address of the action's map with the maps of this asset, so no action list is
// searched. Another collection's "Jump" gives false although its name and id are the same, because
// that collection built its own map. The action is dereferenced, so it must still be alive.
bool GameplayControl::Contains(const InputAction* action) const {
    if (!asset_ || !action) return false;
    for (int m = 0; m < asset_->mapCount(); ++m)
        if (&action->map() == &asset_->map(m)) return true;
    return false;
}

// Lists the actions map by map in the asset's order; the embedded text starts with Melee and ends
// with Block. The vector is the caller's, but its pointers lead into the asset and end with
// Dispose. A disposed collection gives an empty list.
std::vector<InputAction*> GameplayControl::actions() const {
    std::vector<InputAction*> out;
    if (!asset_) return out;
    for (int m = 0; m < asset_->mapCount(); ++m)
        for (int a = 0; a < asset_->map(m).actionCount(); ++a) out.push_back(&asset_->map(m).action(a));
    return out;
}

void GameplayControl::Enable() {
    // After Dispose this does nothing, and so does Disable, so a consumer that shuts down late
    // needs no check of its own.
    if (asset_) asset_->Enable();
}

void GameplayControl::Disable() {
    if (asset_) asset_->Disable();
}

// The embedded text lists 18 bindings for twelve actions, as six of them have both a key and a
// gamepad control. The pointers are valid until Dispose, like those from actions().
std::vector<const InputBinding*> GameplayControl::bindings() const {
    std::vector<const InputBinding*> out;
    if (!asset_) return out;
    for (int m = 0; m < asset_->mapCount(); ++m)
        for (int b = 0; b < asset_->map(m).bindingCount(); ++b) out.push_back(&asset_->map(m).binding(b));
    return out;
}

InputAction* GameplayControl::FindAction(std::string_view actionNameOrId, bool logIfNotFound) const {
    // A disposed collection counts as a miss too, so with logIfNotFound a lookup after Dispose
    // also writes the error line.
    InputAction* action = asset_ ? asset_->FindAction(actionNameOrId) : nullptr;
    if (!action && logIfNotFound)
        Log::Error(std::string(kSource) + ": no action '" + std::string(actionNameOrId) + "'");
    return action;
}

// The index counts within one map's binding list, not within the list bindings() returns; the
// caller gets the map from the action. With the default bindings, the action "Pause" alone gives 9
// (the escape key), while the path "<Gamepad>/start" gives 10. An empty mask matches the first
// binding, index 0, with Throw as its action.
int GameplayControl::FindBinding(const BindingMask& mask, InputAction*& action) const {
    action = nullptr;
    if (!asset_) return -1;
    // Parsed once before the loops and compared as a control, not as text, so spellings of the
    // same control match. It stays unset for an empty mask path, which then filters nothing.
    std::optional<ControlPath> path;
    if (!mask.path.empty()) {
        path = ControlPath::Parse(mask.path);
        if (!path) return -1;  // names no control, so no binding can have it
    }
    for (int m = 0; m < asset_->mapCount(); ++m) {
        const InputActionMap& map = asset_->map(m);
        for (int b = 0; b < map.bindingCount(); ++b) {
            const InputBinding& binding = map.binding(b);
            if (path && !(binding.path == *path)) continue;
            // The name is compared without regard to case, and a binding is passed over only when
            // neither its action's name nor its id fits.
            if (!mask.action.empty() && !EqualsNoCase(binding.action->name(), mask.action) &&
                binding.action->id() != mask.action)
                continue;
            // Set only on a match; the null stored on entry stands on the paths that return -1.
            action = binding.action;
            return b;
        }
    }
    return -1;
}

std::vector<
    std::pair<InputAction*, void (GameplayControl::IPlayerControlActions::*)(const InputCallbackContext&)>>
GameplayControl::Slots() const {
    using I = IPlayerControlActions;
    // Each pair ties an action to the handler that serves it, so an action put beside the wrong
    // method would be reported as another one. A new action needs an entry here, a member, a
    // LookUp in the constructor, a handler in the interface and a place in Dispose's list.
    return {{m_PlayerControl_Melee, &I::OnMelee}, {m_PlayerControl_Jump, &I::OnJump},
            {m_PlayerControl_Dash, &I::OnDash},   {m_PlayerControl_Throw, &I::OnThrow},
            {m_PlayerControl_Hide, &I::OnHide},   {m_PlayerControl_PowerSkill, &I::OnPowerSkill},
            {m_PlayerControl_DLeft, &I::OnDLeft}, {m_PlayerControl_DRight, &I::OnDRight},
            {m_PlayerControl_DUp, &I::OnDUp},     {m_PlayerControl_DDown, &I::OnDDown},
            {m_PlayerControl_Pause, &I::OnPause}, {m_PlayerControl_Block, &I::OnBlock}};
}

// PlayerControlActions -------------------------------------------------------------------

void GameplayControl::PlayerControlActions::Enable() const {
    // Get() is null after Dispose or when the asset has no such map; the call then does nothing.
    // This touches the one map, whereas GameplayControl::Enable goes to the whole asset.
    if (InputActionMap* map = Get()) map->Enable();
}

void GameplayControl::PlayerControlActions::Disable() const {
    if (InputActionMap* map = Get()) map->Disable();
}

bool GameplayControl::PlayerControlActions::enabled() const {
    // A missing map reads as disabled, so callers need no null check.
    InputActionMap* map = Get();
    return map && map->enabled();
}

void GameplayControl::PlayerControlActions::SetCallbacks(IPlayerControlActions* instance) const {
    GameplayControl& w = *wrapper_;
    // The old subscriptions go first, so registering the same object twice does not deliver each
    // phase twice. Passing null stops after this step and serves as the way to unregister.
    for (auto& [event, id] : w.callbackSubscriptions_) event->Unsubscribe(id);
    w.callbackSubscriptions_.clear();
    w.m_PlayerControlActionsCallbackInterface = instance;
    if (!instance || !w.asset_) return;
    // With all twelve actions present this makes 36 subscriptions, three for each action. It does
    // not enable the map.
    for (auto [action, slot] : w.Slots()) {
        // An action the asset lacks was logged by LookUp already; its handler is simply never
        // called.
        if (!action) continue;
        // The phases share one handler, which tells them apart by the context it is given. In the
        // lambda, `slot = slot` makes a copy because C++17 does not let a structured binding be
        // captured by its plain name.
        for (InputActionEvent* event : {&action->started, &action->performed, &action->canceled}) {
            // The instance must outlive its registration (SetCallbacks(nullptr) or Dispose).
            const auto id = event->Subscribe(
                [instance, slot = slot](const InputCallbackContext& c) { (instance->*slot)(c); });
            // Event and id are kept together, since Unsubscribe needs the id on the very event
            // that issued it.
            w.callbackSubscriptions_.emplace_back(event, id);
        }
    }
}

}  // namespace ms
