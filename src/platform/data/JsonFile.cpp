#include "platform/data/JsonFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <new>
#include <nlohmann/json.hpp>

namespace ms {
namespace {

using nlohmann::json;

// "line N" when the text has several lines, else "byte N" (a file written on one line).
std::string Location(std::string_view text, std::size_t position) {
    position = std::min(position, text.size());
    const std::size_t firstBreak = text.find('\n');
    if (firstBreak == std::string_view::npos || firstBreak + 1 >= text.size())
        return "byte " + std::to_string(position);
    const auto breaks = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(position), '\n');
    // The parser counts the byte it stopped on; a fault right after a line break belongs to
    // the line that break ended.
    std::size_t line = static_cast<std::size_t>(breaks) + 1;
    if (position > 0 && text[position - 1] == '\n' && line > 1) --line;
    return "line " + std::to_string(line);
}

// Log lines must stay valid text whatever the file held: bytes outside printable ASCII
// are written as \xNN.
std::string Printable(std::string_view text) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7f) {
            out += c;
        } else {
            out += "\\x";
            out += digits[b >> 4];
            out += digits[b & 15];
        }
    }
    return out;
}

// nlohmann's message without its "[json.exception...]" tag and its own (column-based)
// position, which the caller replaces with ours.
std::string Reason(std::string_view what) {
    if (auto tag = what.find("] "); what.starts_with("[json.exception") && tag != std::string_view::npos)
        what.remove_prefix(tag + 2);
    if (what.starts_with("parse error")) {
        if (auto colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
    }
    return Printable(what);
}

// The first fault the parser would not report, or reports only vaguely: nesting past the
// limit (code that walks a document recurses) and a number beyond the range of a double
// (1e400). Walks the raw text, so the byte is exact. Numbers a double holds but a float
// does not (1e308) are left to the readers, which refuse the one object or field.
struct Fault {
    std::size_t at = std::string_view::npos;
    std::string why;
};
Fault ScanText(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonFile::kMaxDepth)
                return {i + 1,
                        "nested deeper than " + std::to_string(JsonFile::kMaxDepth) + " levels; refused"};
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i + 1;
            while (end < text.size() &&
                   (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                    text[end] == 'e' || text[end] == 'E' || text[end] == '+' || text[end] == '-'))
                ++end;
            const std::string token(text.substr(i, end - i));
            // strtod: overflow gives HUGE_VAL, underflow a value near zero, which is fine.
            const double v = std::strtod(token.c_str(), nullptr);
            if (!(std::fabs(v) <= std::numeric_limits<double>::max()))
                return {i + 1, "the number " + Printable(token.substr(0, 32)) +
                                   " is beyond the range of a double (about 1.8e308); refused"};
            i = end - 1;
        }
    }
    return {};
}

// Only run after a parse has failed: says where and why without exceptions.
class Locator : public nlohmann::json_sax<json> {
  public:
    std::size_t position = 0;
    std::string why = "not valid JSON";

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& ex) override {
        position = at;
        why = "not valid JSON: " + Reason(ex.what());
        return false;
    }
};

}  // namespace

std::optional<std::string> JsonFile::ReadText(const std::filesystem::path& file, std::string& error,
                                              std::size_t maxBytes) {
    const std::string name = Printable(file.generic_string());
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = name + ": is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = name + ": cannot read the file (cannot open it)";
        return std::nullopt;
    }
    std::string text;
    char chunk[1 << 16];
    while (in) {
        in.read(chunk, sizeof chunk);
        const auto got = static_cast<std::size_t>(in.gcount());
        if (text.size() + got > maxBytes) {
            error = name + " (byte " + std::to_string(maxBytes) + "): longer than " +
                    std::to_string(maxBytes >> 10) + " KB; refused";
            return std::nullopt;
        }
        text.append(chunk, got);
    }
    if (in.bad()) {
        error = name + ": cannot read the file";
        return std::nullopt;
    }
    return text;
}

std::optional<json> JsonFile::Parse(std::string_view text, std::string_view fileName, std::string& error) {
    const std::string name = Printable(fileName);
    if (const Fault fault = ScanText(text); fault.at != std::string_view::npos) {
        error = name + " (" + Location(text, fault.at) + "): " + fault.why;
        return std::nullopt;
    }
    // The non-throwing parse does not throw on bad text; what could still come out of the
    // library (memory) is caught here, the one place every file passes.
    try {
        json document = json::parse(text.begin(), text.end(), nullptr, false);
        if (!document.is_discarded()) return document;
        Locator locator;
        json::sax_parse(text.begin(), text.end(), &locator);
        error = name + " (" + Location(text, locator.position) + "): " + locator.why;
    } catch (const json::exception& e) {
        error = name + ": " + Reason(e.what());
    } catch (const std::bad_alloc&) {
        error = name + ": too large to hold in memory";
    }
    return std::nullopt;
}

std::optional<json> JsonFile::Read(const std::filesystem::path& file, std::string& error) {
    auto text = ReadText(file, error);
    if (!text) return std::nullopt;
    return Parse(*text, file.generic_string(), error);
}

}  // namespace ms
