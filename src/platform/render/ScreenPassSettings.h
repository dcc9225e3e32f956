#pragma once
// One full-screen pass asked for this frame: a name looked up in the ScreenPassRegistry and
// named float and vector parameters. Callers keep the object and update its values from
// frame to frame; setting a parameter that already exists does not allocate.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ms {

using PassVector = std::array<float, 4>;

class ScreenPassSettings {
  public:
    explicit ScreenPassSettings(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    ScreenPassSettings& SetFloat(std::string_view key, float value);
    ScreenPassSettings& SetVector(std::string_view key, PassVector value);
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    PassVector GetVector(std::string_view key, PassVector fallback = {0, 0, 0, 0}) const;

  private:
    std::string name_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, PassVector>> vectors_;
};

}  // namespace ms
