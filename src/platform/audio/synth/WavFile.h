#pragma once
// The 16-bit mono PCM WAV files the synthesiser writes: a 44-byte RIFF header ("fmt " then
// "data" chunk), little-endian whatever the machine.
#include <cstdint>
#include <string>
#include <vector>

namespace ms::synth {

class WavFile {
  public:
    static constexpr int kHeaderBytes = 44;

    static std::vector<std::uint8_t> Encode(const std::vector<std::int16_t>& pcm, int sampleRate);

    // Writes through a temporary file renamed into place, so an interrupted build never
    // leaves a truncated WAV that looks up to date. False with `error` set on failure.
    static bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);
};

}  // namespace ms::synth
