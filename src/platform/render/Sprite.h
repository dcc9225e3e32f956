#pragma once
// A sprite is a plain value: a rectangle of some texture plus how it sits in the world.
// The texture belongs to whoever made the sprite (ImageCache, FontCache, RenderLayerCache),
// which must outlive every draw list that still holds the sprite.
#include "platform/math/Vec2.h"

struct SDL_Texture;

namespace ms {

struct Sprite {
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;  // size of the whole texture, for texture coordinates
    int textureHeight = 0;
    int x = 0;  // source rectangle in texture pixels, y down
    int y = 0;
    int w = 0;
    int h = 0;
    // Normalised point of the rectangle that sits at the draw position: (0, 0) is the
    // bottom-left corner, (1, 1) the top-right, (0.5, 0.5) the centre.
    Vec2 pivot{0.5f, 0.5f};
    // How many source pixels make one world unit.
    float pixelsPerUnit = 100.f;
    // True when the image could not be loaded and this is the magenta stand-in.
    bool placeholder = false;

    bool IsValid() const { return texture != nullptr && w > 0 && h > 0; }
    Vec2 WorldSize() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }

    // A piece of this sprite (a frame of a sheet); coordinates relative to this rectangle.
    Sprite Sub(int subX, int subY, int subW, int subH) const {
        Sprite s = *this;
        s.x = x + subX;
        s.y = y + subY;
        s.w = subW;
        s.h = subH;
        return s;
    }
    Sprite WithPivot(Vec2 p) const {
        Sprite s = *this;
        s.pivot = p;
        return s;
    }
    Sprite WithPixelsPerUnit(float ppu) const {
        Sprite s = *this;
        s.pixelsPerUnit = ppu;
        return s;
    }
};

}  // namespace ms
