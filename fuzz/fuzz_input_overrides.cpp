// The player's binding override file, applied to a fixed asset of two maps.
#include "FuzzSupport.h"
#include "platform/input/InputActionAsset.h"

// The asset is built from the same fixed text on each call, so the bindings that the input is
// applied to are the same every time.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ms::fuzz::Init();
    static constexpr const char* kAsset = R"({"name": "Fuzz", "maps": [
        {"name": "PlayerControl", "actions": [
            {"name": "Jump", "type": "Button"}, {"name": "Move", "type": "Value"}],
         "bindings": [{"path": "<Keyboard>/space", "action": "Jump"},
                      {"path": "<Gamepad>/buttonSouth", "action": "Jump"},
                      {"path": "<Keyboard>/a", "action": "Move"}]},
        {"name": "UI", "actions": [{"name": "Submit", "type": "Button"}],
         "bindings": [{"path": "<Keyboard>/enter", "action": "Submit"}]}]})";
    auto asset = ms::InputActionAsset::FromJson(kAsset, "fuzz.inputactions");
    // ApplyOverrides takes a path, so the bytes go through the scratch folder. WriteInput
    // truncates the file, so a short input keeps no tail of a longer one before it.
    asset->ApplyOverrides(ms::fuzz::WriteInput(data, size, "input_overrides.json"));
    return 0;
}
