// The settings store's file: the input is the bytes of progress.db. Opening must never fail
// (a foreign file is moved aside); reads and a write must work on whatever was opened.
#include <filesystem>

#include "FuzzSupport.h"
#include "platform/settings/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ms::fuzz::Init();
    const auto dir = ms::fuzz::Scratch() / "store";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);  // files moved aside by the last run go too
    std::filesystem::create_directories(dir, ec);
    const auto file = dir / ms::SettingsStore::kFileName;
    ms::fuzz::WriteInput(data, size, "store.bytes");
    std::filesystem::rename(ms::fuzz::Scratch() / "store.bytes", file, ec);
    auto store = ms::SettingsStore::Open(file);
    (void)store->GetInt("coins");
    (void)store->GetFloat("volume");
    (void)store->GetString("name");
    (void)store->HasKey("level");
    store->SetInt("coins", 7);
    if (store->GetInt("coins") != 7) __builtin_trap();  // a write must read back
    return 0;
}
