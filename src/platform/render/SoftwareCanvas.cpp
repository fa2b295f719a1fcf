/*
 * Draws node trees through UiRenderer into an SDL surface in memory, which can then be read pixel
 * by pixel or saved as a PNG. The constructor builds from the surface up to the UI renderer, since
 * the later parts use the earlier ones, and the destructor takes them down in reverse.
 */
#include "platform/render/SoftwareCanvas.h"

#include "platform/assets/AssetLoader.h"
#include "platform/render/UiRenderer.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextRenderer.h"

#include <SDL_image.h>
#include <stdexcept>

namespace turf {

SoftwareCanvas::SoftwareCanvas(int width, int height, const std::filesystem::path& contentFolder) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    m_renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
    if (!m_renderer) {
        // Copied before further SDL calls can replace it; the surface is freed by hand because a
        // throwing constructor runs no destructor.
        const std::string why = SDL_GetError();
        SDL_FreeSurface(m_surface);
        throw std::runtime_error("software canvas " + std::to_string(width) + "x" + std::to_string(height) +
                                 ": " + why);
    }
    m_assets = std::make_unique<AssetLoader>(m_renderer, contentFolder);
    m_fonts = std::make_unique<FontLibrary>(contentFolder / "fonts");
    m_text = std::make_unique<TextRenderer>(m_renderer, *m_fonts);
    m_ui = std::make_unique<UiRenderer>(m_renderer, *m_assets, *m_text);
    m_ui->SetOutputSize(width, height);
}

SoftwareCanvas::~SoftwareCanvas() {
    m_ui.reset();
    m_text.reset();
    m_fonts.reset();
    m_assets.reset();
    SDL_DestroyRenderer(m_renderer);
    SDL_FreeSurface(m_surface);
}

void SoftwareCanvas::Draw(Node& root) {
    m_ui->Draw(root);
    // SDL may batch drawing commands; the flush carries them out, so the surface's pixels are
    // current.
    SDL_RenderFlush(m_renderer);
}

Color SoftwareCanvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) {
        return Color::Black();
    }
    // The pitch is in bytes and may include padding, so a quarter of it is the row's step in
    // pixels. 0xFF336699 gives red 0x33, green 0x66 and blue 0x99.
    const Uint32 v = static_cast<const Uint32*>(m_surface->pixels)[y * (m_surface->pitch / 4) + x];
    return Color::FromBytes(static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                            static_cast<std::uint8_t>(v));
}

std::string SoftwareCanvas::SavePng(const std::filesystem::path& file) const {
    if (IMG_SavePNG(m_surface, file.string().c_str()) != 0) {
        return file.string() + ": " + IMG_GetError();
    }
    return {};
}

} // namespace turf
