/*
 * Turns UTF-8 text into white textures and hands them out as sprites for a draw list. DrawText
 * asks Render for an image; Render looks it up by string, size, whole-pixel wrap width and
 * alignment, and on a miss has Layout put in the line breaks and SDL_ttf draw the result. The
 * nodes of lru_ hold the textures and entries_ maps each key to its node, so the two must change
 * together. Fonts are opened per size on first use, and a failed open is remembered as null.
 * NewFrame trims the cache, so it has to run once the last frame's lists are flushed and before
 * new text is rendered.
 */
#include "platform/render/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/DrawList.h"

namespace ms {
namespace {

struct Glyph {
    size_t byte;  // where the character starts in the text
    char32_t cp;
};

// Splits UTF-8 into characters, taking the length from the lead byte. Nothing is rejected: a byte
// that cannot lead a sequence becomes a character of its own, and a sequence cut off by the end of
// the text keeps the bits it has. Offsets strictly increase, which lets WrapParagraph cut the text
// between any two glyphs.
std::vector<Glyph> Decode(std::string_view s) {
    std::vector<Glyph> out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        // Each following byte adds six bits. For E4 B8 AD the lead gives 4, then 4 << 6 | 0x38 =
        // 0x138, then 0x138 << 6 | 0x2D = U+4E2D.
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back({i, cp});
        i += static_cast<size_t>(len);
    }
    return out;
}

// The first range takes in CJK punctuation and kana as well as ideographs. A line may break beside
// any of these without a space, unless the punctuation rules forbid it.
bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsClosing(char32_t c) {
    for (char32_t p : {U'，', U'。', U'、', U'！', U'？', U'；', U'：', U'」', U'』', U'）', U'》',
                       U'】', U'〉', U'…',  U'～', U',',  U'.',  U'!',  U'?',  U';',  U':',  U')'})
        if (c == p) return true;
    return false;
}

bool IsOpening(char32_t c) {
    for (char32_t p : {U'「', U'『', U'（', U'《', U'【', U'〈', U'('})
        if (c == p) return true;
    return false;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// May a line end between glyphs k-1 and k?
bool CanBreakBefore(const std::vector<Glyph>& g, size_t k) {
    // Needs 1 <= k < g.size(). The order of the tests matters: a space allows a break even beside
    // punctuation, and punctuation is asked before width because most of these marks count as wide
    // too.
    const char32_t prev = g[k - 1].cp, cur = g[k].cp;
    if (IsSpace(prev) || IsSpace(cur)) return true;
    if (IsClosing(cur) || IsOpening(prev)) return false;
    // Two narrow characters hold together, which keeps Latin words and numbers whole; one wide
    // neighbour is enough to allow a break.
    return IsWide(prev) || IsWide(cur);
}

// Measures the run as a whole instead of adding up characters, so kerning is counted. The copy is
// there because SDL_ttf wants a terminated string and a view has no terminator.
int TextWidth(TTF_Font* font, std::string_view s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, std::string(s).c_str(), &w, &h);
    return w;
}

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// Greedy line filling of one paragraph (no newlines in it).
void WrapParagraph(TTF_Font* font, std::string_view para, int width, std::string& out) {
    const std::vector<Glyph> g = Decode(para);
    const size_t n = g.size();
    // Position n maps to the end of the paragraph, so the run from start to k can be cut out the
    // same way for the last character as for the others.
    auto byteAt = [&](size_t k) { return k < n ? g[k].byte : para.size(); };
    size_t start = 0;
    bool firstLine = true;
    while (start < n) {
        while (start < n && IsSpace(g[start].cp)) ++start;
        // Only spaces were left, so no further line is added. A paragraph of nothing but spaces
        // therefore comes out empty.
        if (start >= n) break;
        // Without this minimum, a character wider than the line would leave start where it is and
        // the loop would never end.
        size_t fits = start + 1;  // a line holds at least one character
        size_t lastBreak = 0;
        for (size_t k = start + 1; k <= n; ++k) {
            if (TextWidth(font, para.substr(g[start].byte, byteAt(k) - g[start].byte)) > width &&
                k > start + 1)
                break;
            fits = k;
            if (k < n && CanBreakBefore(g, k)) lastBreak = k;
        }
        // Example: in "hello world" with room for 8 characters, fits is 8 and the last allowed
        // break is 6, so the line is "hello " and the next starts at "world". With no break after
        // start, the word is cut at fits.
        const size_t cut = fits == n ? n : (lastBreak > start ? lastBreak : fits);
        if (!firstLine) out += '\n';
        firstLine = false;
        out += TrimSpaces(para.substr(g[start].byte, byteAt(cut) - g[start].byte));
        start = cut;
    }
}

}  // namespace

std::string FontCache::FindDefaultFont() {
    for (const char* p :
         {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
          "/usr/share/fonts/truetype/wqy-microhei/wqy-microhei.ttc",
          "/usr/local/share/fonts/wqy-microhei.ttc"}) {
        // The error_code form makes an unreadable directory count as not found instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p;
    }
    return {};
}

FontCache::FontCache(SDL_Renderer* renderer, std::string fontPath, size_t maxTextures)
    : renderer_(renderer), path_(std::move(fontPath)), maxTextures_(std::max<size_t>(maxTextures, 1)) {
    // SDL_ttf counts its starts, so the destructor calls TTF_Quit only if this one succeeded.
    started_ = TTF_Init() == 0;
    if (!started_) Log::Error(std::string("FontCache: cannot start the font library: ") + TTF_GetError());
}

// Must run while the renderer still exists, since SDL destroys a renderer's textures with it.
// Fonts are closed before the library is shut down.
FontCache::~FontCache() {
    for (Entry& e : lru_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (started_) TTF_Quit();
}

// Hashes a view, and the Key overload forwards here, so a lookup by view finds a stored key
// without building a string.
size_t FontCache::KeyHash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>()(k.text);
    h ^= static_cast<size_t>(k.size) * 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h ^= static_cast<size_t>(k.wrap) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<size_t>(k.align) + (h << 6) + (h >> 2);
    return h;
}

// Returns a font that the cache keeps owning, or null. Null results are stored as well, so a bad
// path is tried once per size and reported once overall.
TTF_Font* FontCache::Font(int size) {
    if (size <= 0 || !started_) return nullptr;
    if (auto it = fonts_.find(size); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (path_.empty()) {
        if (!reportedMissing_)
            Log::Error(
                "FontCache: WenQuanYi Micro Hei (wqy-microhei.ttc, package fonts-wqy-microhei) is not "
                "installed; text will not be drawn");
    } else {
        font = TTF_OpenFontIndex(path_.c_str(), size, 0);
        if (!font && !reportedMissing_)
            Log::Error("FontCache: cannot open font '" + path_ + "': " + TTF_GetError() +
                       "; text will not be drawn");
    }
    if (!font) reportedMissing_ = true;
    fonts_[size] = font;
    return font;
}

bool FontCache::HasGlyph(char32_t codepoint, int size) {
    TTF_Font* font = Font(size);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)) != 0;
}

int FontCache::LineHeight(int size) {
    TTF_Font* font = Font(size);
    return font ? TTF_FontLineSkip(font) : 0;
}

// A width below one pixel, or no font, returns the text unchanged. Otherwise each paragraph is
// wrapped alone and its newline put back, so "a\n\nb" keeps its empty line.
std::string FontCache::Layout(std::string_view text, int size, float wrapWidth) {
    TTF_Font* font = Font(size);
    const int width = static_cast<int>(std::floor(wrapWidth));
    if (!font || width <= 0) return std::string(text);
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        const std::string_view para =
            text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
        WrapParagraph(font, para, width, out);
        if (nl == std::string_view::npos) break;
        out += '\n';
        start = nl + 1;
    }
    return out;
}

Vec2 FontCache::Measure(std::string_view text, int size, float wrapWidth) {
    TTF_Font* font = Font(size);
    if (!font || text.empty()) return {};
    const std::string laid = Layout(text, size, wrapWidth);
    int widest = 0, lines = 0;
    size_t start = 0;
    while (true) {
        const size_t nl = laid.find('\n', start);
        const std::string_view line =
            std::string_view(laid).substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        widest = std::max(widest, TextWidth(font, line));
        ++lines;
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    // A single line has no gap below it, so it takes the font height; several lines take the line
    // skip each. A trailing newline counts as one more line.
    const int height = lines == 1 ? TTF_FontHeight(font) : lines * TTF_FontLineSkip(font);
    return {static_cast<float>(widest), static_cast<float>(height)};
}

Sprite FontCache::Render(std::string_view text, int size, float wrapWidth, TextAlign align) {
    if (text.empty()) return {};
    // Widths are cut to whole pixels before the lookup, so 200.3 and 200.9 share one image; zero
    // or less means no wrapping.
    const int wrap = std::max(0, static_cast<int>(std::floor(wrapWidth)));
    const KeyView view{text, size, wrap, align};
    auto found = entries_.find(view);
    if (found == entries_.end()) {
        TTF_Font* font = Font(size);
        if (!font) return {};
        const std::string laid = Layout(text, size, static_cast<float>(wrap));
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = nullptr;
        if (laid.find('\n') != std::string::npos) {
            // Alignment is a setting of the shared font and would carry over from the last text,
            // so it is set before each wrapped render. The wrap length of 0 below makes SDL_ttf
            // break only at the newlines Layout left.
            TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                          : align == TextAlign::Centre ? TTF_WRAPPED_ALIGN_CENTER
                                                                       : TTF_WRAPPED_ALIGN_RIGHT);
            surface = TTF_RenderUTF8_Blended_Wrapped(font, laid.c_str(), white, 0);
        } else {
            surface = TTF_RenderUTF8_Blended(font, laid.c_str(), white);
        }
        Entry entry;
        entry.key = Key{std::string(text), size, wrap, align};
        if (surface) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.w = surface->w;
            entry.h = surface->h;
            SDL_FreeSurface(surface);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
        // The entry is stored even without a texture, so a text that fails is warned about once
        // and not tried again until NewFrame drops it.
        if (!entry.texture) {
            Log::Warning("FontCache: cannot draw the text '" + std::string(text.substr(0, 40)) +
                         "': " + TTF_GetError());
        }
        lru_.push_front(std::move(entry));
        found = entries_.emplace(lru_.front().key, lru_.begin()).first;
    } else if (found->second != lru_.begin()) {
        // Splicing relinks the node without moving it, so the iterators held in entries_ stay
        // valid.
        lru_.splice(lru_.begin(), lru_, found->second);
    }
    const Entry& e = *found->second;
    if (!e.texture) return {};
    Sprite s;
    s.texture = e.texture;
    s.textureWidth = e.w;
    s.textureHeight = e.h;
    s.w = e.w;
    s.h = e.h;
    s.pivot = {0.f, 1.f};
    s.pixelsPerUnit = 1.f;
    return s;
}

void FontCache::DrawText(DrawList& list, std::string_view text, const TextStyle& style, const DrawRect& rect,
                         SortKey key) {
    const Sprite s = Render(text, style.size, style.wrap ? rect.w : 0.f, style.align);
    if (!s.IsValid()) return;
    float x = rect.x, y = rect.y;
    // With rect.x 10, rect.w 100 and an image 41 wide, x becomes 39.5 and is then rounded to 40.
    // An image wider than the rectangle sticks out on both sides; nothing is clipped here.
    if (style.align == TextAlign::Centre) x += (rect.w - s.w) * 0.5f;
    if (style.align == TextAlign::Right) x += rect.w - s.w;
    if (style.valign == TextVAlign::Middle) y += (rect.h - s.h) * 0.5f;
    if (style.valign == TextVAlign::Bottom) y += rect.h - s.h;
    // Whole pixels keep glyphs crisp.
    x = std::floor(x + 0.5f);
    y = std::floor(y + 0.5f);
    list.DrawSpriteRect(s, {x, y, static_cast<float>(s.w), static_cast<float>(s.h)}, style.color, key);
}

// The count may pass maxTextures_ during a frame; with a limit of 256 and 300 entries, the 44 at
// the tail go here.
void FontCache::NewFrame() {
    // Draw lists of the last frame have been flushed, so nothing refers to an image now.
    while (entries_.size() > maxTextures_ && !lru_.empty()) {
        Entry& e = lru_.back();
        if (e.texture) SDL_DestroyTexture(e.texture);
        // The key lives in the list node, so the map entry has to go before the node does.
        entries_.erase(e.key);
        lru_.pop_back();
    }
}

}  // namespace ms
