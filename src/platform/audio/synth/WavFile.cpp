/*
 * Builds a whole WAV image in memory and puts it on disk in one move. Encode appends the header
 * fields in file order through the small Put helpers, then the samples. Write stores the bytes it
 * is given unchanged and does not check that they form a WAV.
 */
#include "platform/audio/synth/WavFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace ms::synth {
namespace {

// Shifting takes the low byte first whatever the machine's own order: 1 is written as 01 00 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// The array type accepts only four-character literals, whose terminator is not written; a tag of
// another length does not compile.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> WavFile::Encode(const std::vector<std::int16_t>& pcm, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + dataBytes);
    PutTag(out, "RIFF");
    // Counts everything after this field: the remaining 36 header bytes plus the data. Three
    // samples make 6 data bytes, so this holds 42 and the file has 50 bytes.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);  // size of the PCM format block
    Put16(out, 1);   // PCM
    Put16(out, 1);   // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate) * 2);  // bytes per second
    Put16(out, 2);                                           // bytes per frame
    Put16(out, 16);                                          // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : pcm) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool WavFile::Write(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) {
        error = path + ": cannot create its folder (" + ec.message() + ")";
        return false;
    }
    // Sits beside the target, so the rename does not have to cross file systems.
    const fs::path temporary = target.string() + ".part";
    {
        // The inner block closes the stream before the rename, since some platforms refuse to move
        // an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = path + ": cannot write the file";
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        // The message is built before the clean-up, because `remove` overwrites `ec`.
        error = path + ": cannot move the finished file into place (" + ec.message() + ")";
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace ms::synth
