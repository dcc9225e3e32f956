#pragma once
// Small WAV files written into a per-test temporary folder.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioDevice.h"
#include "platform/log/Log.h"

namespace ms::test::audio {

class AudioTempFolder {
  public:
    AudioTempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                (std::string("moonstep-audio-") + info->test_suite_name() + "-" + info->name() + "-" +
                 std::to_string(getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~AudioTempFolder() { std::filesystem::remove_all(path_); }

    // 16-bit PCM, mono, at `rate`; the samples as given.
    std::filesystem::path WriteWav(const std::string& name, const std::vector<int16_t>& samples,
                                   int rate = 44100) const {
        const std::filesystem::path file = path_ / name;
        std::ofstream out(file, std::ios::binary);
        const auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        const auto u16 = [&](uint16_t v) {
            out.put(static_cast<char>(v & 0xff));
            out.put(static_cast<char>(v >> 8));
        };
        const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
        out.write("RIFF", 4);
        u32(36 + dataBytes);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);  // PCM
        u16(1);  // mono
        u32(static_cast<uint32_t>(rate));
        u32(static_cast<uint32_t>(rate * 2));
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(dataBytes);
        for (int16_t s : samples) u16(static_cast<uint16_t>(s));
        return file;
    }

    // A quiet tone of `seconds`, sample k = ((k * 37) % 2000) - 1000: a saw whose values are
    // all distinct within a period, so resampled frames can be traced back to their source.
    std::filesystem::path WriteTone(const std::string& name, double seconds) const {
        std::vector<int16_t> samples(static_cast<size_t>(seconds * 44100));
        for (size_t k = 0; k < samples.size(); ++k) samples[k] = static_cast<int16_t>((k * 37) % 2000) - 1000;
        return WriteWav(name, samples);
    }

    std::filesystem::path WriteBytes(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A device on SDL's dummy driver, open for the whole test.
class AudioDeviceTest : public ::testing::Test {
  protected:
    // SDL_mixer is one per process: the game's shared device (opened by an earlier test in
    // the same process) steps aside for the device under test.
    void SetUp() override {
        Audio::Shutdown();
        ASSERT_TRUE(device_.Open("dummy"));
    }
    void TearDown() override { device_.Close(); }

    // Waits until `done()` or a generous limit; the limit is a safety net, not a measurement.
    template <typename Done>
    static bool WaitFor(Done done) {
        for (int i = 0; i < 500; ++i) {
            if (done()) return true;
            SDL_Delay(10);
        }
        return done();
    }

    AudioTempFolder folder_;
    AudioDevice device_;
};

}  // namespace ms::test::audio
