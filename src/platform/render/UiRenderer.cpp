#include "platform/render/UiRenderer.h"

#include "platform/assets/AssetLoader.h"
#include "platform/render/TextureContent.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Group.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace turf {

UiRenderer::UiRenderer(SDL_Renderer* renderer, AssetLoader& assets, TextRenderer& text)
    : m_renderer(renderer), m_assets(assets), m_text(text) {
    SetOutputSize(static_cast<int>(DESIGN_WIDTH), static_cast<int>(DESIGN_HEIGHT));
    // TURF_WHOLE_FRAMES=1 draws every frame whole, to compare frame times with and without the kept
    // picture on the same build and the same machine.
    m_caching = std::getenv("TURF_WHOLE_FRAMES") == nullptr;
}

UiRenderer::~UiRenderer() {
    DropCache();
    if (m_speck) {
        SDL_DestroyTexture(m_speck);
    }
}

float UiRenderer::DesignHeightFor(int pixelWidth, int pixelHeight) {
    const float tall = DESIGN_WIDTH * static_cast<float>(std::max(1, pixelHeight)) /
                       static_cast<float>(std::max(1, pixelWidth));
    // Whole units, so that a layout lands on the same pixels on every run at this size.
    return std::clamp(std::floor(tall), DESIGN_HEIGHT, MAX_DESIGN_HEIGHT);
}

void UiRenderer::SetOutputSize(int pixelWidth, int pixelHeight) {
    DropCache();
    m_outputWidth = std::max(1, pixelWidth);
    m_outputHeight = std::max(1, pixelHeight);
    m_designHeight = DesignHeightFor(m_outputWidth, m_outputHeight);
    m_scale = std::min(static_cast<float>(m_outputWidth) / DESIGN_WIDTH,
                       static_cast<float>(m_outputHeight) / m_designHeight);
    m_originX = (static_cast<float>(m_outputWidth) - DESIGN_WIDTH * m_scale) * 0.5f;
    m_originY = (static_cast<float>(m_outputHeight) - m_designHeight * m_scale) * 0.5f;
    m_assets.SetPixelsPerUnit(m_scale);
}

void UiRenderer::SetBackground(Color color) {
    if (color != m_background) {
        DropCache();
        m_background = color;
    }
}

void UiRenderer::DropCache() {
    if (m_cache) {
        LetGoOfTarget();
        SDL_DestroyTexture(m_cache);
        m_cache = nullptr;
        ForgetLastTexture();
    }
    m_cached.clear();
    m_held = 0;
    m_lastSame = 0;
}

namespace {

bool OnGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
           std::string_view(info.name).rfind("opengl", 0) == 0;
}

} // namespace

void UiRenderer::LetGoOfTarget() {
    // SDL's GL renderer keeps a framebuffer for each size of target it drew into, with the last
    // texture still attached: the GL would keep the destroyed picture's megabytes for as long as the
    // game runs. Detached first, they go with the texture.
    if (!OnGl(m_renderer)) {
        return;
    }
    using Attach = void (*)(unsigned, unsigned, unsigned, unsigned, int);
    static const Attach attach = [] {
        void* f = SDL_GL_GetProcAddress("glFramebufferTexture2D");
        return reinterpret_cast<Attach>(f ? f : SDL_GL_GetProcAddress("glFramebufferTexture2DEXT"));
    }();
    if (attach == nullptr || SDL_SetRenderTarget(m_renderer, m_cache) != 0) {
        return;
    }
    SDL_RenderFlush(m_renderer);
    constexpr unsigned FRAMEBUFFER = 0x8D40, COLOR_ATTACHMENT0 = 0x8CE0, TEXTURE_2D = 0x0DE1;
    attach(FRAMEBUFFER, COLOR_ATTACHMENT0, TEXTURE_2D, 0, 0);
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipped = false;
}

void UiRenderer::ForgetLastTexture() {
    // The GL holds on to the last texture drawn from until another is: a speck of a texture of its own,
    // drawn invisibly, takes the kept picture's place.
    if (!OnGl(m_renderer)) {
        return;
    }
    if (!m_speck) {
        m_speck = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (!m_speck) {
            return;
        }
        SDL_SetTextureBlendMode(m_speck, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(m_speck, 0);
    }
    const SDL_Rect corner{0, 0, 1, 1};
    SDL_RenderCopy(m_renderer, m_speck, nullptr, &corner);
    SDL_RenderFlush(m_renderer);
    // A software GL frees a texture once the drawing that used it is done: waited for here, while the
    // loop rests, the memory is back before the next frame.
    using Finish = void (*)();
    static const Finish finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    if (finish) {
        finish();
    }
}

void UiRenderer::Rest() {
    DropCache();
    // The commands of the last frame drawn stay: what was still long enough for the loop to rest is
    // what the next frame is most likely drawn over (a window opening over its screen).
    m_rested = true;
}

void UiRenderer::SetCaching(bool on) {
    m_caching = on;
    if (!on) {
        DropCache();
    }
}

Vec2 UiRenderer::ToDesign(float pixelX, float pixelY) const {
    return {(pixelX - m_originX) / m_scale, m_designHeight - (pixelY - m_originY) / m_scale};
}

SDL_FRect UiRenderer::ToPixels(const Rect& world) const {
    return {m_originX + world.x * m_scale, m_originY + (m_designHeight - world.y - world.height) * m_scale,
            world.width * m_scale, world.height * m_scale};
}

namespace {

void CollectMissing(const Node& node, const AssetLoader& assets, std::vector<std::string>& out) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    if (const Picture* p = node.Get<Picture>();
        p && !p->Sprite().empty() && assets.NeedsLoading(p->Sprite())) {
        out.push_back(p->Sprite());
    }
    for (const auto& child : node.Children()) {
        CollectMissing(*child, assets, out);
    }
}

} // namespace

void UiRenderer::Draw(Node& root) {
    UiLayout::Apply(root);
    // A new screen's pictures are decoded together rather than one by one as they are drawn, and its
    // text is laid out meanwhile.
    std::vector<std::string> missing;
    CollectMissing(root, m_assets, missing);
    if (!missing.empty()) {
        m_assets.Prefetch(missing, [&] {
            WarmUpShaders();
            Prepare(root);
        });
    }
    m_drawn = 0;
    // The design surface; whatever lies outside it is the letterbox.
    m_surface = {static_cast<int>(std::lround(m_originX)), static_cast<int>(std::lround(m_originY)),
                 static_cast<int>(std::lround(DESIGN_WIDTH * m_scale)),
                 static_cast<int>(std::lround(m_designHeight * m_scale))};
    // The frame written down: a window that hides the whole surface (the story log over its screen,
    // say) leaves what lies under it out, since on a software GL every covered pixel filled is time lost.
    m_last.swap(m_frame);
    m_frame.clear();
    m_cover = FindCover(root, 1.0f, m_surface);
    const SDL_Rect surface = m_surface;
    DrawNode(root, 1.0f, &surface);
    m_cover = nullptr;
    m_recordClip = nullptr;

    // The bottom run it shares with the last frame, and whether that run has held still long enough to
    // be worth drawing once into the kept picture: a screen that changes everything every frame would
    // pay twice, and a run that covers little saves less than the copy costs.
    std::size_t same = 0;
    while (same < m_frame.size() && same < m_last.size() && m_frame[same].SameAs(m_last[same])) {
        ++same;
    }
    m_held = same > 0 && same == m_lastSame ? m_held + 1 : 1;
    m_lastSame = same;
    // A run still since the loop rested has held long enough once something moves over it: drawn into
    // the kept picture at once, the frames that follow are all cheap (the first frame after a tap pays
    // for it). The same frame drawn again (a screenshot, the window shown again) moves nothing.
    const bool moved = same < m_frame.size() || m_frame.size() != m_last.size();
    const bool held = m_held >= 2 || (m_rested && same > 0 && moved);
    m_rested = false;
    bool kept = m_cache != nullptr && !m_cached.empty() && m_cached.size() <= m_frame.size();
    for (std::size_t i = 0; kept && i < m_cached.size(); ++i) {
        kept = m_cached[i].SameAs(m_frame[i]);
    }
    if (!kept) {
        m_cached.clear();
    }
    // Drawing the run anew costs a whole frame and a copy: a run grown by little is left as it is, and
    // a veil right over the kept run costs nothing already (it is folded into the copy). Copying the
    // kept picture costs about an output of pixels every frame: a run must save half as much again
    // (rows sliding over a bare backdrop would pay a frame and a half to save little).
    const double output = OutputArea();
    double gain = AreaOf(m_cached.size(), same);
    if (kept && m_cached.size() < m_frame.size() && IsVeil(m_frame[m_cached.size()])) {
        gain -= m_frame[m_cached.size()].area;
    }
    const bool worth = m_caching && !m_cacheFailed && held && same > m_cached.size() &&
                       AreaOf(0, same) >= WORTH_KEEPING * output &&
                       gain >= 0.5 * output;

    m_filled = 0.0;
    m_blended = 0.0;
    m_cachedArea = 0.0;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipped = false;
    if (worth) {
        kept = Bake(same); // a target that cannot be drawn into leaves no kept picture at all
    }
    std::size_t from = 0;
    if (kept) {
        from = m_cached.size();
        m_cachedArea = AreaOf(0, from);
        m_filled += output;
        if (from < m_frame.size() && IsVeil(m_frame[from])) {
            // A veil fading in over the whole still picture (a window opening over its screen): the
            // picture is laid over the veil's colour instead, showing as much as the veil lets through,
            // which is the same sum in one pass of the output's pixels rather than two.
            const Command& veil = m_frame[from];
            SDL_SetRenderDrawColor(m_renderer, veil.color.r, veil.color.g, veil.color.b, 255);
            SDL_RenderClear(m_renderer);
            SDL_SetTextureBlendMode(m_cache, SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(m_cache, static_cast<Uint8>(255 - veil.color.a));
            SDL_RenderCopy(m_renderer, m_cache, nullptr, nullptr);
            SDL_SetTextureAlphaMod(m_cache, 255);
            m_blended += output;
            ++from;
        } else {
            SDL_SetTextureBlendMode(m_cache, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(m_renderer, m_cache, nullptr, nullptr);
        }
    } else {
        DrawBase();
    }
    Replay(from, m_frame.size());
    SetClip(nullptr);
    m_assets.FrameDrawn();
}

bool UiRenderer::Bake(std::size_t count) {
    if (!m_cache) {
        m_cache = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_outputWidth,
                                    m_outputHeight);
        if (!m_cache) {
            m_cacheFailed = true; // every frame is drawn whole then, as it always can be
            return false;
        }
        SDL_SetTextureScaleMode(m_cache, SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(m_renderer, m_cache) != 0) {
        m_cacheFailed = true;
        DropCache();
        return false;
    }
    // A target has a clip of its own: none when it is chosen, and the output's back when left.
    m_clipped = false;
    DrawBase();
    Replay(0, count);
    SetClip(nullptr);
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipped = false;
    m_cached.assign(m_frame.begin(), m_frame.begin() + static_cast<std::ptrdiff_t>(count));
    return true;
}

void UiRenderer::DrawBase() {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    if (m_background != Color::Black()) { // the clear already made it black
        SDL_SetRenderDrawColor(m_renderer, Color::ToByte(m_background.r), Color::ToByte(m_background.g),
                               Color::ToByte(m_background.b), 255);
        SDL_RenderFillRect(m_renderer, &m_surface);
    }
}

bool UiRenderer::IsVeil(const Command& c) const {
    const float w = static_cast<float>(m_outputWidth), h = static_cast<float>(m_outputHeight);
    const bool whole = c.to.x <= 0.0f && c.to.y <= 0.0f && c.to.x + c.to.w >= w && c.to.y + c.to.h >= h;
    const bool unclipped =
        !c.clipped || (c.clip.x <= 0 && c.clip.y <= 0 && c.clip.x + c.clip.w >= m_outputWidth &&
                       c.clip.y + c.clip.h >= m_outputHeight);
    return c.kind == Command::Kind::Fill && c.blend == SDL_BLENDMODE_BLEND && whole && unclipped;
}

double UiRenderer::AreaOf(std::size_t from, std::size_t to) const {
    double area = 0.0;
    for (std::size_t i = from; i < to && i < m_frame.size(); ++i) {
        area += m_frame[i].area;
    }
    return area;
}

void UiRenderer::Replay(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const Command& c = m_frame[i];
        SetClip(c.clipped ? &c.clip : nullptr);
        m_filled += c.area;
        m_blended += c.blended ? c.area : 0.0;
        switch (c.kind) {
        case Command::Kind::Fill:
            SDL_SetRenderDrawBlendMode(m_renderer, c.blend);
            SDL_SetRenderDrawColor(m_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(m_renderer, &c.to);
            break;
        case Command::Kind::Copy:
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_RenderCopyF(m_renderer, c.texture, c.whole ? nullptr : &c.from, &c.to);
            break;
        case Command::Kind::Text:
            m_text.Draw(*c.label, c.to, c.pixelsPerUnit, c.opacity);
            break;
        }
    }
}

bool UiRenderer::Command::SameAs(const Command& o) const {
    if (kind != o.kind || blend != o.blend || clipped != o.clipped || whole != o.whole ||
        (clipped && !SDL_RectEquals(&clip, &o.clip)) || (!whole && !SDL_RectEquals(&from, &o.from)) ||
        to.x != o.to.x || to.y != o.to.y || to.w != o.to.w || to.h != o.to.h) {
        return false;
    }
    switch (kind) {
    case Kind::Fill:
        return color.r == o.color.r && color.g == o.color.g && color.b == o.color.b && color.a == o.color.a;
    case Kind::Copy:
        // A texture nothing vouches for is never taken for the same.
        return content != 0 && texture == o.texture && content == o.content && color.r == o.color.r &&
               color.g == o.color.g && color.b == o.color.b && color.a == o.color.a;
    case Kind::Text:
        return layout != nullptr && layout == o.layout && pixelsPerUnit == o.pixelsPerUnit &&
               opacity == o.opacity && visibleGlyphs == o.visibleGlyphs && textColor == o.textColor &&
               substitutes == o.substitutes;
    }
    return false;
}

UiRenderer::Command& UiRenderer::Add(Command::Kind kind, const SDL_FRect& to, bool blended) {
    Command& c = m_frame.emplace_back();
    c.kind = kind;
    c.to = to;
    c.blended = blended;
    if (m_recordClip) {
        c.clipped = true;
        c.clip = *m_recordClip;
    }
    c.area = FillArea(to, m_recordClip);
    return c;
}

void UiRenderer::AddFill(const SDL_FRect& box, Color color, float alpha, SDL_BlendMode blend) {
    Command& c = Add(Command::Kind::Fill, box, blend != SDL_BLENDMODE_NONE);
    c.blend = blend;
    c.color = {Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), Color::ToByte(alpha)};
}

void UiRenderer::AddCopy(SDL_Texture* texture, const SDL_Rect* from, const SDL_FRect& to, Color tint, float alpha,
                         SDL_BlendMode blend) {
    Command& c = Add(Command::Kind::Copy, to, blend != SDL_BLENDMODE_NONE);
    c.blend = blend;
    c.texture = texture;
    c.content = TextureContent(texture);
    if (from) {
        c.whole = false;
        c.from = *from;
    }
    c.color = {Color::ToByte(tint.r), Color::ToByte(tint.g), Color::ToByte(tint.b), Color::ToByte(alpha)};
}

bool UiRenderer::HidesSurface(const Node& node, float opacity, const SDL_Rect& surface) const {
    const Picture* picture = node.Get<Picture>();
    if (!picture || opacity < 1.0f || picture->Color().a < 1.0f) {
        return false;
    }
    if (const Button* button = node.Get<Button>(); button && !button->Tappable()) {
        return false;
    }
    if (!picture->Sprite().empty() &&
        (picture->PreserveAspect() || picture->SliceBorders().Any() || !m_assets.IsOpaque(picture->Sprite()) ||
         m_assets.Texture(picture->Sprite()) == nullptr)) {
        return false;
    }
    const SDL_FRect box = ToPixels(node.Rect().WorldRect());
    return box.x <= static_cast<float>(surface.x) && box.y <= static_cast<float>(surface.y) &&
           box.x + box.w >= static_cast<float>(surface.x + surface.w) &&
           box.y + box.h >= static_cast<float>(surface.y + surface.h);
}

const Node* UiRenderer::FindCover(const Node& node, float opacity, const SDL_Rect& surface) const {
    if (!node.ActiveInHierarchy()) {
        return nullptr;
    }
    if (const Group* group = node.Get<Group>()) {
        opacity *= group->Opacity();
    }
    if (opacity <= 0.0f) {
        return nullptr;
    }
    const Node* cover = HidesSurface(node, opacity, surface) ? &node : nullptr;
    // What a mask or a scroll view clips cannot hide the surface beyond it.
    if (node.Get<Mask>() || node.Get<ScrollView>()) {
        return cover;
    }
    for (const auto& child : node.Children()) {
        if (const Node* later = FindCover(*child, opacity, surface)) {
            cover = later;
        }
    }
    return cover;
}

void UiRenderer::Prepare(const Node& node) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    if (const Label* label = node.Get<Label>()) {
        const SDL_FRect box = ToPixels(node.Rect().WorldRect());
        if (box.w > 0.0f && box.h > 0.0f) {
            m_text.Prepare(*label, box, m_scale * std::fabs(node.Rect().WorldScale().y));
        }
    }
    for (const auto& child : node.Children()) {
        Prepare(*child);
    }
}

void UiRenderer::WarmUpShaders() {
    // A software GL (llvmpipe) compiles a shader for each kind of drawing the first time it is asked
    // for, which is much of a first frame. Drawing each kind once into a corner of the output, which
    // the frame then clears, compiles them while the pictures decode.
    if (m_warmedUp) {
        return;
    }
    m_warmedUp = true;
    const SDL_FRect corner{0.0f, 0.0f, 1.0f, 1.0f};
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 128);
    SDL_RenderFillRectF(m_renderer, &corner);
    // Pictures of odd sizes and of powers of two, opaque and blended.
    for (int side : {3, 4}) {
        SDL_Texture* t =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
        if (!t) {
            continue;
        }
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        for (SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
            SDL_SetTextureBlendMode(t, mode);
            SDL_RenderCopyF(m_renderer, t, nullptr, &corner);
        }
        SDL_RenderFlush(m_renderer);
        SDL_DestroyTexture(t);
    }
}

void UiRenderer::SetClip(const SDL_Rect* clip) {
    // Most nodes share their parent's clip: tell SDL only when it changes.
    if (clip ? (m_clipped && SDL_RectEquals(clip, &m_clip)) : !m_clipped) {
        return;
    }
    SDL_RenderSetClipRect(m_renderer, clip);
    m_clipped = clip != nullptr;
    if (clip) {
        m_clip = *clip;
    }
}

double UiRenderer::FillArea(const SDL_FRect& box, const SDL_Rect* clip) const {
    float left = std::max(box.x, 0.0f), top = std::max(box.y, 0.0f);
    float right = std::min(box.x + box.w, static_cast<float>(m_outputWidth));
    float bottom = std::min(box.y + box.h, static_cast<float>(m_outputHeight));
    if (clip) {
        left = std::max(left, static_cast<float>(clip->x));
        top = std::max(top, static_cast<float>(clip->y));
        right = std::min(right, static_cast<float>(clip->x + clip->w));
        bottom = std::min(bottom, static_cast<float>(clip->y + clip->h));
    }
    return right > left && bottom > top ? static_cast<double>(right - left) * static_cast<double>(bottom - top)
                                        : 0.0;
}

void UiRenderer::DrawNode(const Node& node, float opacity, const SDL_Rect* clip) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    if (const Group* group = node.Get<Group>()) {
        opacity *= group->Opacity();
    }
    if (opacity <= 0.0f) {
        return;
    }
    if (&node == m_cover) {
        m_cover = nullptr;
    }
    const SDL_FRect box = ToPixels(node.Rect().WorldRect());
    m_recordClip = clip;
    // Under the cover nothing of the node shows, though its children may. A picture wholly outside the
    // clip (a row of a scroll view out of its window) is left out too; a text only draws the lines
    // inside the clip, which may lie beyond its own box.
    if (m_cover == nullptr) {
        const bool outside =
            clip && (box.x >= static_cast<float>(clip->x + clip->w) || box.x + box.w <= static_cast<float>(clip->x) ||
                     box.y >= static_cast<float>(clip->y + clip->h) || box.y + box.h <= static_cast<float>(clip->y));
        if (!outside) {
            DrawPicture(node, opacity);
        }
    }
    if (const Label* label = node.Get<Label>(); label && m_cover == nullptr) {
        if (box.w > 0.0f && box.h > 0.0f) {
            const Vec2 scale = node.Rect().WorldScale();
            Command& c = Add(Command::Kind::Text, box, true);
            c.label = label;
            c.pixelsPerUnit = m_scale * std::fabs(scale.y);
            c.opacity = opacity;
            // Its glyphs are rendered into the atlas now, before any of the frame is drawn: a glyph
            // page filled between drawing calls that read it makes the GL wait for them.
            m_text.Prepare(*label, box, c.pixelsPerUnit);
            c.layout = label->LayoutCache();
            c.visibleGlyphs = label->VisibleGlyphs();
            c.substitutes = label->RevealSubstitutes();
            c.textColor = label->Color();
            ++m_drawn;
        }
    }
    if (node.ChildCount() == 0) {
        return;
    }
    SDL_Rect childClip;
    const SDL_Rect* next = clip;
    if (node.Get<Mask>() || node.Get<ScrollView>()) {
        const SDL_FRect& r = box;
        const SDL_Rect own{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                           static_cast<int>(std::ceil(r.x + r.w) - std::floor(r.x)),
                           static_cast<int>(std::ceil(r.y + r.h) - std::floor(r.y))};
        if (clip) {
            if (!SDL_IntersectRect(&own, clip, &childClip)) {
                return; // nothing of the children can show
            }
        } else {
            childClip = own;
        }
        next = &childClip;
    }
    for (const auto& child : node.Children()) {
        DrawNode(*child, opacity, next);
    }
}

void UiRenderer::DrawPicture(const Node& node, float opacity) {
    const Picture* picture = node.Get<Picture>();
    if (!picture) {
        return;
    }
    Color color = picture->Color();
    if (const Button* button = node.Get<Button>(); button && !button->Tappable()) {
        color = color * button->DisabledTint();
    }
    const float alpha = color.a * opacity;
    if (alpha <= 0.0f) {
        return;
    }
    SDL_FRect box = ToPixels(node.Rect().WorldRect());
    if (box.w <= 0.0f || box.h <= 0.0f) {
        return;
    }
    ++m_drawn;
    if (picture->Sprite().empty()) {
        AddFill(box, color, alpha, alpha >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_Texture* texture = m_assets.Texture(picture->Sprite());
    if (!texture) {
        // A missing picture shows as a loud block, so it is noticed (its name is in the log).
        AddFill(box, Color::FromBytes(255, 0, 255), alpha * 0.6f, SDL_BLENDMODE_BLEND);
        return;
    }
    if (picture->PreserveAspect()) {
        const SDL_Point size = m_assets.Size(picture->Sprite());
        if (size.x > 0 && size.y > 0) {
            const float fit =
                std::min(box.w / static_cast<float>(size.x), box.h / static_cast<float>(size.y));
            const float w = static_cast<float>(size.x) * fit;
            const float h = static_cast<float>(size.y) * fit;
            box = {box.x + (box.w - w) * 0.5f, box.y + (box.h - h) * 0.5f, w, h};
        }
    }
    const bool opaque = alpha >= 1.0f && m_assets.IsOpaque(picture->Sprite());
    const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (picture->SliceBorders().Any()) {
        DrawSliced(*picture, texture, box, color, alpha, blend);
        return;
    }
    AddCopy(texture, nullptr, box, color, alpha, blend);
}

void UiRenderer::DrawSliced(const Picture& picture, SDL_Texture* texture, const SDL_FRect& box, Color tint,
                            float alpha, SDL_BlendMode blend) {
    const SDL_Point size = m_assets.Size(picture.Sprite());
    const SDL_Point kept = m_assets.TextureSize(picture.Sprite());
    if (size.x <= 0 || size.y <= 0 || kept.x <= 0 || kept.y <= 0) {
        AddCopy(texture, nullptr, box, tint, alpha, blend);
        return;
    }
    const Picture::Slices& b = picture.SliceBorders();
    // One axis: the texture's three spans and the box's. Borders wider than the sprite are cut to it;
    // on a box narrower than both borders they shrink together and the middle vanishes.
    struct Spans {
        int from[4];
        float to[4];
    };
    const auto spans = [](float first, float last, int rasterised, int texture, float start, float length,
                          float scale) {
        const float total = std::max(first + last, 1e-3f);
        const float cut = std::min(1.0f, static_cast<float>(rasterised) / total);
        first *= cut;
        last *= cut;
        const float k = static_cast<float>(texture) / static_cast<float>(rasterised);
        const float shown = std::min(1.0f, length / std::max((first + last) * scale, 1e-3f));
        Spans s{};
        s.from[0] = 0;
        s.from[1] = static_cast<int>(std::lround(first * k));
        s.from[2] = texture - static_cast<int>(std::lround(last * k));
        s.from[3] = texture;
        s.to[0] = start;
        s.to[1] = start + first * scale * shown;
        s.to[2] = start + length - last * scale * shown;
        s.to[3] = start + length;
        return s;
    };
    const Spans x = spans(b.left, b.right, size.x, kept.x, box.x, box.w, m_scale);
    // The texture's rows run from the top, as the box's pixels do.
    const Spans y = spans(b.top, b.bottom, size.y, kept.y, box.y, box.h, m_scale);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect from{x.from[col], y.from[row], x.from[col + 1] - x.from[col],
                                y.from[row + 1] - y.from[row]};
            const SDL_FRect to{x.to[col], y.to[row], x.to[col + 1] - x.to[col], y.to[row + 1] - y.to[row]};
            if (from.w > 0 && from.h > 0 && to.w > 0.0f && to.h > 0.0f) {
                AddCopy(texture, &from, to, tint, alpha, blend);
            }
        }
    }
}

} // namespace turf
