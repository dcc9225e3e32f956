#pragma once
// The game's input action collection: one asset named "GameplayControl" with the single
// map "PlayerControl" and its twelve button actions, built from text embedded in this
// class (the keyboard and gamepad bindings are part of the game, not of a level). Every
// consumer (the input router, the dash and skill buttons) makes its own collection, so
// enabling or disabling one consumer's map never affects another's.
//
// Lifetime: the constructor builds the asset, applies the player's own bindings from the
// save folder (docs/controls.md) and registers it with Input, which updates it once per
// frame in step 1; Dispose (or the destructor) unregisters and frees it. Action pointers
// handed out are valid until then. Maps start disabled.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputActionEvent.h"
#include "platform/input/InputActionMap.h"

namespace ms {

class GameplayControl {
  public:
    // The embedded asset; `kSource` names it in log lines.
    static const char* const kJson;
    static constexpr const char* kSource = "GameplayControl (embedded action asset)";
    // The player's own bindings: input_overrides.json in the save folder.
    static std::filesystem::path OverrideFile();

    // One handler per action of "PlayerControl", in slot order. Each is called for the
    // started, performed and canceled phases of its action; the context is transient.
    class IPlayerControlActions {
      public:
        virtual ~IPlayerControlActions() = default;
        virtual void OnMelee(const InputCallbackContext& context) = 0;
        virtual void OnJump(const InputCallbackContext& context) = 0;
        virtual void OnDash(const InputCallbackContext& context) = 0;
        virtual void OnThrow(const InputCallbackContext& context) = 0;
        virtual void OnHide(const InputCallbackContext& context) = 0;
        virtual void OnPowerSkill(const InputCallbackContext& context) = 0;
        virtual void OnDLeft(const InputCallbackContext& context) = 0;
        virtual void OnDRight(const InputCallbackContext& context) = 0;
        virtual void OnDUp(const InputCallbackContext& context) = 0;
        virtual void OnDDown(const InputCallbackContext& context) = 0;
        virtual void OnPause(const InputCallbackContext& context) = 0;
        virtual void OnBlock(const InputCallbackContext& context) = 0;
    };

    // A view of the "PlayerControl" map; it holds only a pointer to its collection and is
    // valid as long as the collection is not disposed. Accessors are null after Dispose
    // or when the asset lacks the action (logged when the collection was built).
    class PlayerControlActions {
      public:
        explicit PlayerControlActions(GameplayControl& wrapper) : wrapper_(&wrapper) {}

        InputAction* Melee() const { return wrapper_->m_PlayerControl_Melee; }
        InputAction* Jump() const { return wrapper_->m_PlayerControl_Jump; }
        InputAction* Dash() const { return wrapper_->m_PlayerControl_Dash; }
        InputAction* Throw() const { return wrapper_->m_PlayerControl_Throw; }
        InputAction* Hide() const { return wrapper_->m_PlayerControl_Hide; }
        InputAction* PowerSkill() const { return wrapper_->m_PlayerControl_PowerSkill; }
        InputAction* DLeft() const { return wrapper_->m_PlayerControl_DLeft; }
        InputAction* DRight() const { return wrapper_->m_PlayerControl_DRight; }
        InputAction* DUp() const { return wrapper_->m_PlayerControl_DUp; }
        InputAction* DDown() const { return wrapper_->m_PlayerControl_DDown; }
        InputAction* Pause() const { return wrapper_->m_PlayerControl_Pause; }
        InputAction* Block() const { return wrapper_->m_PlayerControl_Block; }

        InputActionMap* Get() const { return wrapper_->m_PlayerControl; }
        void Enable() const;
        // Cancels every action of the map in progress (handlers run inside the call).
        void Disable() const;
        bool enabled() const;
        operator InputActionMap*() const { return Get(); }

        // Unsubscribes the object registered before (if any) from all three phases of all
        // twelve actions, then subscribes `instance` (if not null) to all of them.
        void SetCallbacks(IPlayerControlActions* instance) const;

      private:
        GameplayControl* wrapper_;
    };

    // What FindBinding matches: an empty part matches anything.
    struct BindingMask {
        std::string path;    // a control path, compared as a control ("<keyboard>/J" is "<Keyboard>/j")
        std::string action;  // an action name or id, case ignored
    };

    GameplayControl();
    ~GameplayControl();
    GameplayControl(const GameplayControl&) = delete;
    GameplayControl& operator=(const GameplayControl&) = delete;

    // Unregisters and frees the asset; every accessor answers null afterwards.
    void Dispose();

    InputActionAsset* asset() const { return asset_.get(); }
    PlayerControlActions PlayerControl() { return PlayerControlActions(*this); }

    // The collection operations, forwarding to the asset.
    bool Contains(const InputAction* action) const;
    std::vector<InputAction*> actions() const;
    void Enable();
    void Disable();
    // Every binding of every map, in map order.
    std::vector<const InputBinding*> bindings() const;
    // "Map/Action", an action name or an id. With `logIfNotFound` a miss is one error line
    // (the game's code looks up fixed names, so a miss there is a fault in the asset).
    InputAction* FindAction(std::string_view actionNameOrId, bool logIfNotFound = false) const;
    // The index of the first binding matching `mask` in its map's list and, through
    // `action`, its action; -1 and null when none matches.
    int FindBinding(const BindingMask& mask, InputAction*& action) const;

  private:
    InputAction* LookUp(const char* actionName) const;
    // The twelve actions in slot order, each with the handler slot that serves it.
    std::vector<std::pair<InputAction*, void (IPlayerControlActions::*)(const InputCallbackContext&)>> Slots()
        const;

    std::unique_ptr<InputActionAsset> asset_;
    InputActionMap* m_PlayerControl = nullptr;
    InputAction* m_PlayerControl_Melee = nullptr;
    InputAction* m_PlayerControl_Jump = nullptr;
    InputAction* m_PlayerControl_Dash = nullptr;
    InputAction* m_PlayerControl_Throw = nullptr;
    InputAction* m_PlayerControl_Hide = nullptr;
    InputAction* m_PlayerControl_PowerSkill = nullptr;
    InputAction* m_PlayerControl_DLeft = nullptr;
    InputAction* m_PlayerControl_DRight = nullptr;
    InputAction* m_PlayerControl_DUp = nullptr;
    InputAction* m_PlayerControl_DDown = nullptr;
    InputAction* m_PlayerControl_Pause = nullptr;
    InputAction* m_PlayerControl_Block = nullptr;
    IPlayerControlActions* m_PlayerControlActionsCallbackInterface = nullptr;
    // What SetCallbacks subscribed, to take it back.
    std::vector<std::pair<InputActionEvent*, InputActionEvent::SubscriptionId>> callbackSubscriptions_;
};

}  // namespace ms
