#pragma once
// One named action of an action map ("Jump"), with the controls bound to it and the three
// phase lists handlers subscribe to.
//
// Phases, by type (all controls here are on/off, a stick direction being "on" past 0.5):
// - Button: started then performed when the first bound control goes down; canceled when the
//   last bound control goes up. Two bound controls held together make one press.
// - Value: as Button, and performed again whenever the amount of a held control changes
//   (a stick pushed further).
// - PassThrough: no started; performed for every press, release (value 0) and change of amount
//   of each bound control on its own.
// Any type in progress is canceled when its map is disabled; a control still held then must
// be released and pressed again to start the action anew.
//
// Actions are owned by their map and live as long as the asset; pointers to them stay valid.
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ControlPath.h"
#include "platform/input/InputActionEvent.h"

namespace ms {

class InputActionMap;
class InputAction;

// One control bound to one action, as it stands in the map's binding list.
struct InputBinding {
    std::string id;
    ControlPath path;
    InputAction* action = nullptr;
    // As seen at the last Update(), tracked even while the map is disabled.
    bool pressed = false;
    float value = 0.0f;
};

class InputAction {
  public:
    enum class Type { Button, Value, PassThrough };

    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    Type type() const { return type_; }
    InputActionMap& map() const { return *map_; }
    bool enabled() const;
    // Disabled while the map is off; Performed while a press is in progress; Waiting otherwise.
    InputActionPhase phase() const;
    bool IsPressed() const { return inProgress_; }

    // The bindings of this action in map order; an override changes a binding's path in place.
    int bindingCount() const { return static_cast<int>(bindings_.size()); }
    const InputBinding& binding(int index) const;

    InputActionEvent started;
    InputActionEvent performed;
    InputActionEvent canceled;

  private:
    friend class InputActionMap;

    InputAction(InputActionMap& map, std::string name, std::string id, Type type)
        : map_(&map), name_(std::move(name)), id_(std::move(id)), type_(type) {}

    // Called by the map with the binding's state already updated to the edge being reported.
    void OnBindingEdge(int mapBindingIndex, float pressValue);
    // A held control's amount changed without crossing the press threshold.
    void OnValueChanged(int mapBindingIndex);
    // The map is being disabled.
    void CancelIfInProgress();
    int FirstPressedBinding() const;  // map binding index, or -1
    void Fire(InputActionPhase phase, int mapBindingIndex, float value);

    InputActionMap* map_;
    std::string name_;
    std::string id_;
    Type type_;
    std::vector<int> bindings_;  // indices into the map's binding list
    bool inProgress_ = false;
    int activeBinding_ = -1;  // map binding index holding the action; -1 when not in progress
};

}  // namespace ms
