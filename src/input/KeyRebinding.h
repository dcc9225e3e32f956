#pragma once
// The player's own keys and buttons, as the settings' rebinding screen edits them. It holds
// every binding of the game's "PlayerControl" map, by action and device (keyboard or
// gamepad: an action has at most one of each), as the defaults give them and as the
// player's override file (GameplayControl::OverrideFile) changes them.
//
// A change is written at once: the file then holds exactly the bindings that differ from
// the defaults, so a reset removes it. Levels read it when their controls are made.
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ControlPath.h"

namespace ms {

class KeyRebinding {
  public:
    enum class Result {
        Bound,      // changed and saved
        Unchanged,  // it was bound to that control already
        Conflict,   // another action of the same device holds the control: nothing changed
        NoBinding,  // the action has no binding on that device to change (or no such action)
        NotSaved,   // changed here, but the file could not be written (warned)
    };

    // Reads the defaults and the player's file (a faulty file counts as none).
    KeyRebinding();

    // The control path ("<Keyboard>/space"), or "" when the action has none on that device.
    std::string Path(std::string_view action, InputDeviceKind device) const;
    std::string DefaultPath(std::string_view action, InputDeviceKind device) const;

    // Binds the action's control of `control`'s device. On Conflict, `holder` (if given)
    // gets the name of the action that holds the control.
    Result Bind(std::string_view action, const ControlPath& control, std::string* holder = nullptr);
    // Every binding back to its default; the file is removed.
    bool ResetToDefaults();

    // What a settings row shows for a path: the control's name without its device, with a
    // capital ("<Keyboard>/space": "Space", "<Gamepad>/buttonSouth": "ButtonSouth").
    static std::string DisplayName(std::string_view path);

  private:
    struct Slot {
        std::string action;
        int binding = 0;
        InputDeviceKind device = InputDeviceKind::None;
        std::string defaultPath;
        std::string path;
    };
    const Slot* Find(std::string_view action, InputDeviceKind device) const;
    Slot* Find(std::string_view action, InputDeviceKind device);
    bool Save() const;

    std::vector<Slot> slots_;
};

}  // namespace ms
