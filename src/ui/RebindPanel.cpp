/*
 * Rebinds one control at a time. A row's pick reaches Listen, which stores the action and device;
 * Update then searches the frame's presses and passes the first match to KeyRebinding::Bind, and
 * Say tells the outcome. device_ is the state switch: None means idle, and StopListening returns
 * to it. Rows poll this state and the bindings in LateUpdate, so nothing has to notify them of a
 * change.
 */
#include "ui/RebindPanel.h"

#include <utility>

#include "audio/SoundManager.h"
#include "input/KeyRebinding.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevices.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextTable.h"
#include "platform/ui/Text.h"

namespace ms {

MS_REGISTER_COMPONENT(RebindPanel)
MS_REGISTER_COMPONENT(RebindRow)

namespace {
constexpr const char* kEscape = "<Keyboard>/escape";
}  // namespace

void RebindPanel::Reflect(TypeBuilder<RebindPanel>& t) {
    t.Field("message", &RebindPanel::message);
    t.Method("ResetDefaults", &RebindPanel::ResetDefaults)
        .Method("StopListening", &RebindPanel::StopListening);
}

RebindPanel::~RebindPanel() = default;

// Built on first use and kept until the next OnEnable, so the rows' lookups in every frame share
// one object.
KeyRebinding& RebindPanel::Bindings() {
    if (!bindings_) bindings_ = std::make_unique<KeyRebinding>();
    return *bindings_;
}

// Dropping the object is enough: the next call of Bindings() builds a fresh one.
void RebindPanel::OnEnable() {
    // The file may have changed since (a reset of the progress, another copy of the game).
    bindings_.reset();
    Say(std::string(Tr("选择一个动作，再按新的键")));
}

// A panel closed in the middle of a pick must not come back still waiting for a key.
void RebindPanel::OnDisable() {
    StopListening();
}

// The text is kept in shown_ as well, so shownMessage() answers even without a message label.
void RebindPanel::Say(std::string text) {
    shown_ = std::move(text);
    if (Text* t = message.Get()) t->text = shown_;
}

std::string RebindPanel::Title(const std::string& action) const {
    for (RebindRow* row : scene().FindObjectsOfType<RebindRow>())
        if (row->action == action && !row->title.empty()) return std::string(Tr(row->title));
    return action;
}

std::string RebindPanel::BindingName(const std::string& action, InputDeviceKind device) {
    return KeyRebinding::DisplayName(Bindings().Path(action, device));
}

void RebindPanel::Listen(const std::string& action, InputDeviceKind device) {
    if (SoundManager::Instance) SoundManager::Click();
    // An empty path means there is no binding on this device to replace. Listening begun by an
    // earlier pick ends too, so the next press does not land on that action.
    if (Bindings().Path(action, device).empty()) {
        StopListening();
        Say(TrFormat(
            device == InputDeviceKind::Gamepad ? "「{0}」没有手柄按键可改" : "「{0}」没有键盘按键可改",
            {Title(action)}));
        return;
    }
    action_ = action;
    device_ = device;
    // The press that picked the button can still count as pressed when Update next runs; without
    // the skip, a gamepad button used to pick would be bound at once.
    skipFrame_ = true;
    Say(TrFormat(device == InputDeviceKind::Gamepad ? "按手柄上的新按键给「{0}」（Esc 取消）"
                                                    : "按键盘上的新键给「{0}」（Esc 取消）",
                 {Title(action)}));
}

void RebindPanel::StopListening() {
    action_.clear();
    device_ = InputDeviceKind::None;
}

void RebindPanel::ResetDefaults() {
    if (SoundManager::Instance) SoundManager::Click();
    // Ends a pick under way; otherwise the next press would change a binding that was just reset.
    StopListening();
    Say(std::string(Tr(Bindings().ResetToDefaults() ? "已恢复默认按键" : "无法保存按键设置")));
}

void RebindPanel::Update() {
    if (!listening()) return;
    if (skipFrame_) {
        skipFrame_ = false;
        return;
    }
    const InputDevices& devices = Input::Devices();
    static const ControlPath escape = *ControlPath::Parse(kEscape);
    // Checked before the search, and for gamepad picks too, so Escape cancels either kind.
    if (devices.WasControlPressedThisFrame(escape)) {
        StopListening();
        Say(std::string(Tr("没有改动")));
        return;
    }
    for (const ControlPath& control : ControlPath::All()) {
        // A press on the other device is passed over. If several controls match in one frame, the
        // first in the order of ControlPath::All() is taken.
        if (control.device() != device_ || !devices.WasControlPressedThisFrame(control)) continue;
        // A copy, because StopListening clears action_ while the success message still needs the
        // name.
        const std::string action = action_;
        std::string holder;
        const KeyRebinding::Result result = Bindings().Bind(action, control, &holder);
        if (result == KeyRebinding::Result::Conflict) {
            // Keep listening: the player tries another key.
            Say(TrFormat("{0} 已用于「{1}」，请换一个键",
                         {KeyRebinding::DisplayName(control.text()), Title(holder)}));
            return;
        }
        StopListening();
        if (result == KeyRebinding::Result::NotSaved)
            Say(std::string(Tr("无法保存按键设置")));
        else
            Say(TrFormat("「{0}」: {1}", {Title(action), KeyRebinding::DisplayName(control.text())}));
        return;
    }
}

// Rows ------------------------------------------------------------------------------------

void RebindRow::Reflect(TypeBuilder<RebindRow>& t) {
    t.Field("action", &RebindRow::action)
        .Field("title", &RebindRow::title)
        .Field("panel", &RebindRow::panel)
        .Field("keyText", &RebindRow::keyText)
        .Field("padText", &RebindRow::padText);
    t.Method("PickKey", &RebindRow::PickKey).Method("PickPad", &RebindRow::PickPad);
}

void RebindRow::PickKey() {
    if (RebindPanel* p = panel.Get()) p->Listen(action, InputDeviceKind::Keyboard);
}

void RebindRow::PickPad() {
    if (RebindPanel* p = panel.Get()) p->Listen(action, InputDeviceKind::Gamepad);
}

void RebindRow::LateUpdate() {
    RebindPanel* p = panel.Get();
    if (!p) return;
    const auto show = [&](Text* t, InputDeviceKind device) {
        if (!t) return;
        // Device and action must both match, so the ellipsis appears on the picked button and not
        // on its neighbour in the same row.
        std::string want = p->listeningDevice() == device && p->listeningAction() == action
                               ? "…"
                               : p->BindingName(action, device);
        if (want.empty()) want = "—";
        // Assigned only on a difference, so an unchanged label is not rewritten every frame.
        if (t->text != want) t->text = std::move(want);
    };
    show(keyText.Get(), InputDeviceKind::Keyboard);
    show(padText.Get(), InputDeviceKind::Gamepad);
}

}  // namespace ms
