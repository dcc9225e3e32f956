// Scripted input files (--input): the list of timed events a headless run replays.
#include "FuzzSupport.h"
#include "platform/app/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ms::fuzz::Init();
    if (auto events = ms::ScriptedInput::Load(ms::fuzz::WriteInput(data, size, "input.json")))
        for (const auto& e : *events) (void)ms::ScriptedInput::ToJsonLine(e);
    return 0;
}
