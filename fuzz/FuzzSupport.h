#pragma once
// Shared set-up of the fuzz targets: a quiet log, the shipped data folder, a scratch folder
// of this process for inputs that loaders only take as files, and one headless engine.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace ms {
class Engine;
}

namespace ms::fuzz {

// Once per process; every target calls it first.
void Init();
// This process's scratch folder (empty at start).
const std::filesystem::path& Scratch();
// Writes the input as `name` in the scratch folder and answers its path.
std::filesystem::path WriteInput(const std::uint8_t* data, std::size_t size, const std::string& name);
std::string_view AsText(const std::uint8_t* data, std::size_t size);
// A headless engine made on first use (targets that build objects).
Engine& TheEngine();

}  // namespace ms::fuzz
