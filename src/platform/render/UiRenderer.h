#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

#include <SDL.h>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace turf {

class AssetLoader;
class Node;
class Picture;
class TextRenderer;

// Draws an interface tree onto the window: the design surface, 1080 units wide and at least 1920 high,
// scaled to fit the output. A portrait output taller than 9:16 makes the surface taller (up to
// MAX_DESIGN_HEIGHT), so a tall phone is filled rather than barred; anything wider, or taller still,
// is letterboxed with black bars. Pictures tinted and faded, labels from the glyph atlas, group
// opacity multiplied down the tree, masks and scroll views clipping their children.
class UiRenderer {
public:
    static constexpr float DESIGN_WIDTH = 1080.0f;
    // The height every screen is laid out for; the surface is never shorter.
    static constexpr float DESIGN_HEIGHT = 1920.0f;
    // The tallest surface (a 1:2.5 portrait screen); taller outputs get bars above and below.
    static constexpr float MAX_DESIGN_HEIGHT = 2700.0f;

    // The design surface's height for an output of this many pixels.
    static float DesignHeightFor(int pixelWidth, int pixelHeight);

    UiRenderer(SDL_Renderer* renderer, AssetLoader& assets, TextRenderer& text);

    // The output's size in pixels (HiDPI: the drawable, not the window's points).
    void SetOutputSize(int pixelWidth, int pixelHeight);
    SDL_Point OutputSize() const { return {m_outputWidth, m_outputHeight}; }
    // The design surface's height for the current output (DESIGN_WIDTH wide).
    float DesignHeight() const { return m_designHeight; }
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
    // The pixels filled in the last frame, in whole outputs, and those of them blended with what lay
    // below: a software GL's frame takes about as long as these (overdraw is what to look for).
    double FilledOutputs() const { return m_filled / OutputArea(); }
    double BlendedOutputs() const { return m_blended / OutputArea(); }

private:
    void DrawNode(const Node& node, float opacity, const SDL_Rect* clip);
    // The last node, in drawing order, whose picture hides the whole surface (or null).
    const Node* FindCover(const Node& node, float opacity, const SDL_Rect& surface) const;
    bool HidesSurface(const Node& node, float opacity, const SDL_Rect& surface) const;
    void DrawPicture(const Node& node, float opacity);
    void DrawSliced(const Picture& picture, SDL_Texture* texture, const SDL_FRect& box);
    void SetClip(const SDL_Rect* clip);
    void CountFill(const SDL_FRect& box, bool blended);
    double OutputArea() const { return std::max(1.0, static_cast<double>(m_outputWidth) * m_outputHeight); }
    // Readies what a new screen's first frame needs besides its pictures: text and shaders.
    void Prepare(const Node& node);
    void WarmUpShaders();

    SDL_Renderer* m_renderer;
    AssetLoader& m_assets;
    TextRenderer& m_text;
    int m_outputWidth = 1080;
    int m_outputHeight = 1920;
    float m_designHeight = DESIGN_HEIGHT;
    float m_scale = 1.0f;
    float m_originX = 0.0f;
    float m_originY = 0.0f;
    Color m_background = Color::Black();
    std::size_t m_drawn = 0;
    double m_filled = 0.0;
    double m_blended = 0.0;
    bool m_clipped = false;
    // Until this node is reached nothing of the frame is drawn: it covers all of it.
    const Node* m_cover = nullptr;
    bool m_warmedUp = false;
    SDL_Rect m_clip{};
};

} // namespace turf
