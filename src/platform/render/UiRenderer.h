#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace turf {

class AssetLoader;
class Label;
class Node;
class Picture;
class TextRenderer;
struct TextLayout;

// Draws an interface tree onto the window: the design surface, 1080 units wide and at least 1920 high,
// scaled to fit the output. A portrait output taller than 9:16 makes the surface taller (up to
// MAX_DESIGN_HEIGHT), so a tall phone is filled rather than barred; anything wider, or taller still,
// is letterboxed with black bars. Pictures tinted and faded, labels from the glyph atlas, group
// opacity multiplied down the tree, masks and scroll views clipping their children.
//
// A frame is first written down as a list of drawing commands, then drawn. Most moving frames are
// the last one with something moving on top (rows sliding over a still calendar, a window growing
// over a still screen), and a software GL pays for every pixel of every layer: so the longest run of
// commands at the bottom that stayed the same for a few frames is drawn once into a picture of the
// output's size, and while it stays the same a frame is that picture copied plus the commands above
// it. The picture is let go when the loop rests (a still screen draws nothing).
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
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer();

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
    void SetBackground(Color color);
    // Forgets the picture kept of earlier frames (the output lost its textures, say).
    void DropCache();
    // A turn of the loop that draws nothing: the picture kept of earlier frames is let go.
    void Rest();
    // Off: every command is drawn every frame (tests compare the two). On unless the environment
    // variable TURF_WHOLE_FRAMES is set.
    void SetCaching(bool on);
    bool Caching() const { return m_caching; }
    // Whether a picture of earlier frames is kept now (it is the output's size).
    bool HoldsCache() const { return m_cache != nullptr; }
    // Nodes with something drawn in the last frame (a figure for benchmarks).
    std::size_t DrawnCount() const { return m_drawn; }
    // The pixels filled in the last frame, in whole outputs, and those of them blended with what lay
    // below: a software GL's frame takes about as long as these (overdraw is what to look for).
    double FilledOutputs() const { return m_filled / OutputArea(); }
    double BlendedOutputs() const { return m_blended / OutputArea(); }
    // What the last frame took from the picture kept of earlier frames instead of drawing it again,
    // in whole outputs (the copy itself is among the pixels filled).
    double CachedOutputs() const { return m_cachedArea / OutputArea(); }

private:
    // The outputs of pixels a still run must cover to be kept: the copy costs one.
    static constexpr double WORTH_KEEPING = 1.5;

    // One drawing command of a frame: a rectangle filled, a texture (or a part of it) copied, a label.
    // Two commands the same draw the same pixels: a texture is known by its content number, a label
    // by its layout (held, so that its address is never another's) and what of it shows.
    struct Command {
        enum class Kind : std::uint8_t { Fill, Copy, Text };
        Kind kind = Kind::Fill;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        bool clipped = false;
        bool whole = true; // the whole texture, not a part of it
        bool blended = false;
        SDL_Rect clip{};
        SDL_Rect from{};
        SDL_FRect to{};
        SDL_Color color{}; // the fill, or the tint and alpha of a texture
        SDL_Texture* texture = nullptr;
        std::uint64_t content = 0;
        const Label* label = nullptr;
        std::shared_ptr<TextLayout> layout;
        float pixelsPerUnit = 0.0f;
        float opacity = 0.0f;
        int visibleGlyphs = -1;
        std::u32string substitutes;
        Color textColor;
        double area = 0.0; // output pixels it fills

        bool SameAs(const Command& other) const;
    };

    void DrawNode(const Node& node, float opacity, const SDL_Rect* clip);
    // The last node, in drawing order, whose picture hides the whole surface (or null).
    const Node* FindCover(const Node& node, float opacity, const SDL_Rect& surface) const;
    bool HidesSurface(const Node& node, float opacity, const SDL_Rect& surface) const;
    void DrawPicture(const Node& node, float opacity);
    void DrawSliced(const Picture& picture, SDL_Texture* texture, const SDL_FRect& box, Color tint, float alpha,
                    SDL_BlendMode blend);
    void SetClip(const SDL_Rect* clip);
    double FillArea(const SDL_FRect& box, const SDL_Rect* clip) const;
    Command& Add(Command::Kind kind, const SDL_FRect& to, bool blended);
    void AddFill(const SDL_FRect& box, Color color, float alpha, SDL_BlendMode blend);
    void AddCopy(SDL_Texture* texture, const SDL_Rect* from, const SDL_FRect& to, Color tint, float alpha,
                 SDL_BlendMode blend);
    // Clears the output and fills the design surface with the background.
    void DrawBase();
    void Replay(std::size_t from, std::size_t to);
    double AreaOf(std::size_t from, std::size_t to) const;
    // A translucent fill over the whole output.
    bool IsVeil(const Command& command) const;
    // Draws the first `count` commands of the frame into the kept picture; false when it cannot be made.
    bool Bake(std::size_t count);
    // What the GL would otherwise keep of the kept picture once it is destroyed.
    void LetGoOfTarget();
    void ForgetLastTexture();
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
    // The clip of the nodes being written down.
    const SDL_Rect* m_recordClip = nullptr;
    SDL_Rect m_surface{};
    std::vector<Command> m_frame;
    std::vector<Command> m_last;
    // The picture kept of earlier frames, and the commands drawn in it (the frame's bottom run).
    SDL_Texture* m_cache = nullptr;
    SDL_Texture* m_speck = nullptr;
    std::vector<Command> m_cached;
    bool m_caching = true;
    bool m_cacheFailed = false;
    double m_cachedArea = 0.0;
    // How many commands at the bottom the last frame shared with the one before, and for how many
    // frames in a row that run has held.
    std::size_t m_lastSame = 0;
    int m_held = 0;
    // The loop rested (drew nothing) since the last frame.
    bool m_rested = false;
};

} // namespace turf
