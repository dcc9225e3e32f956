#pragma once
// Text in one font (by default WenQuanYi Micro Hei, which covers Chinese and Latin), at
// any pixel size, drawn from cached textures.
//
// A text image is rendered once per (string, size, wrap width, alignment) in white and
// tinted when drawn, so colour and fades cost nothing and one image serves every colour.
// At most `maxTextures` images are kept: NewFrame(), called at the start of each frame
// before any text is drawn, drops the least recently used beyond that. Nothing is dropped
// at any other time, so images handed out during a frame stay valid until its flush.
//
// Wrapping breaks at spaces and between Chinese characters (never before closing or after
// opening punctuation), and at any character when a word is wider than the line.
// A missing font file gives one error line; text then draws nothing. Sizes are in canvas
// pixels, and DrawText is for canvas-space lists (UI, overlays).
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace ms {

class DrawList;

enum class TextAlign : uint8_t { Left, Centre, Right };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };

struct TextStyle {
    int size = 24;  // pixels
    Color color = Color::White();
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = false;  // wrap within the rectangle's width
};

class FontCache {
  public:
    // The first WenQuanYi Micro Hei file found in the usual Debian places, else empty.
    static std::string FindDefaultFont();

    explicit FontCache(SDL_Renderer* renderer, std::string fontPath = FindDefaultFont(),
                       size_t maxTextures = 256);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    const std::string& FontPath() const { return path_; }
    bool IsAvailable(int size = 24) { return Font(size) != nullptr; }
    bool HasGlyph(char32_t codepoint, int size = 24);
    int LineHeight(int size);

    // Size of the text as it would be drawn, in pixels. `wrapWidth` 0 means no wrapping.
    Vec2 Measure(std::string_view text, int size, float wrapWidth = 0);
    // The text laid out with line breaks where wrapping puts them.
    std::string Layout(std::string_view text, int size, float wrapWidth);

    // The white text image (ppu 1, pivot top-left) or an invalid sprite for empty text or
    // no font. Valid until the next NewFrame() that drops it.
    Sprite Render(std::string_view text, int size, float wrapWidth = 0, TextAlign align = TextAlign::Left);

    // Draws `text` inside `rect` (canvas pixels) aligned as `style` says, tinted by its colour.
    void DrawText(DrawList& list, std::string_view text, const TextStyle& style, const DrawRect& rect,
                  SortKey key);

    void NewFrame();
    size_t CachedCount() const { return entries_.size(); }

  private:
    struct Key {
        std::string text;
        int size;
        int wrap;
        TextAlign align;
    };
    struct KeyView {
        std::string_view text;
        int size;
        int wrap;
        TextAlign align;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.size, k.wrap, k.align}); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.text, k.size, k.wrap, k.align}; }
        static KeyView View(const KeyView& k) { return k; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            const KeyView x = View(a), y = View(b);
            return x.text == y.text && x.size == y.size && x.wrap == y.wrap && x.align == y.align;
        }
    };
    struct Entry {
        Key key;
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
    };
    using EntryList = std::list<Entry>;

    TTF_Font* Font(int size);

    SDL_Renderer* renderer_;
    std::string path_;
    size_t maxTextures_;
    bool started_ = false;
    bool reportedMissing_ = false;
    std::map<int, TTF_Font*> fonts_;
    EntryList lru_;  // most recently used first
    std::unordered_map<Key, EntryList::iterator, KeyHash, KeyEqual> entries_;
};

}  // namespace ms
