#pragma once

#include "platform/ui/Color.h"

#include <SDL.h>
#include <filesystem>
#include <memory>
#include <string>

namespace turf {

class AssetLoader;
class FontLibrary;
class Node;
class TextRenderer;
class UiRenderer;

// The real tree renderer drawing into memory with SDL's software renderer: no window, no display,
// no GL. Screen tests use it to draw a screen at any portrait size, look at pixels or save a PNG.
class SoftwareCanvas {
public:
    // Throws std::runtime_error when SDL cannot make the surface or the renderer.
    SoftwareCanvas(int width, int height, const std::filesystem::path& contentFolder);
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;
    ~SoftwareCanvas();

    void Draw(Node& root);
    // The colour at an output pixel (y down from the top), alpha 1.
    Color Pixel(int x, int y) const;
    // An error text, or empty when saved.
    std::string SavePng(const std::filesystem::path& file) const;

    UiRenderer& Renderer() { return *m_ui; }
    AssetLoader& Assets() { return *m_assets; }
    TextRenderer& Text() { return *m_text; }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<AssetLoader> m_assets;
    std::unique_ptr<FontLibrary> m_fonts;
    std::unique_ptr<TextRenderer> m_text;
    std::unique_ptr<UiRenderer> m_ui;
};

} // namespace turf
