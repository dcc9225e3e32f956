// Input action assets: read, enabled and updated once with no device pressed.
#include "FuzzSupport.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputDevices.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ms::fuzz::Init();
    auto asset = ms::InputActionAsset::FromJson(ms::fuzz::AsText(data, size), "fuzz.inputactions");
    ms::InputDevices devices;
    asset->Enable();
    asset->Update(devices);
    return 0;
}
