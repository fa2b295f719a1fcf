#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

#include <SDL.h>
#include <set>
#include <string>
#include <vector>

namespace turf {

class AssetLoader;
class Node;
class TextRenderer;

// Draws an interface tree onto the window: the 1080×1920 design surface scaled to fit the output
// (letterboxed with black bars), pictures tinted and faded, labels from the glyph atlas, group
// opacity multiplied down the tree, masks and scroll views clipping their children.
class UiRenderer {
public:
    static constexpr float DESIGN_WIDTH = 1080.0f;
    static constexpr float DESIGN_HEIGHT = 1920.0f;

    UiRenderer(SDL_Renderer* renderer, AssetLoader& assets, TextRenderer& text);

    // The output's size in pixels (HiDPI: the drawable, not the window's points).
    void SetOutputSize(int pixelWidth, int pixelHeight);
    SDL_Point OutputSize() const { return {m_outputWidth, m_outputHeight}; }
    // Pixels per design unit, and where the design surface starts on the output.
    float Scale() const { return m_scale; }
    SDL_FPoint Origin() const { return {m_originX, m_originY}; }
    // Output pixels (y down) to the design surface (y up), and back.
    Vec2 ToDesign(float pixelX, float pixelY) const;
    SDL_FRect ToPixels(const Rect& world) const;

    // Clears the output and draws the tree (its layouts brought up to date first).
    void Draw(Node& root);

    // The colour behind the design surface.
    void SetBackground(Color color) { m_background = color; }
    // Nodes with something drawn in the last frame (a figure for benchmarks).
    std::size_t DrawnCount() const { return m_drawn; }

private:
    void DrawNode(const Node& node, float opacity, const SDL_Rect* clip);
    void DrawPicture(const Node& node, float opacity);
    void SetClip(const SDL_Rect* clip);
    // Readies what a new screen's first frame needs besides its pictures: text and shaders.
    void Prepare(const Node& node);
    void WarmUpShaders();

    SDL_Renderer* m_renderer;
    AssetLoader& m_assets;
    TextRenderer& m_text;
    int m_outputWidth = 1080;
    int m_outputHeight = 1920;
    float m_scale = 1.0f;
    float m_originX = 0.0f;
    float m_originY = 0.0f;
    Color m_background = Color::Black();
    std::size_t m_drawn = 0;
    bool m_clipped = false;
    bool m_warmedUp = false;
    SDL_Rect m_clip{};
};

} // namespace turf
