/*
 * Draws a world into an off-screen scene target, puts the interface over it at full size, and can
 * read the picture back or save it as a PNG. Init has to succeed before Render does anything; it
 * also runs a warm-up through the same Draw that real frames use. Each frame turns the quality
 * level and the adaptive step into a preset, sizes the targets, gathers the scene and draws it in
 * passes whose order matters for blending. Impl owns the GL users and the state they share: the
 * size, the last preset, the statistics and the screenshot buffers.
 */
#include "engine/render/Renderer.h"

#include <stb_image_write.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/AdaptiveQuality.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/EffectRenderer.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameTargets.h"
#include "engine/render/Gl.h"
#include "engine/render/GlMemory.h"
#include "engine/render/PartRenderer.h"
#include "engine/render/QualityPreset.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneView.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextTextureCache.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/WarmUpScene.h"

namespace tv {

struct Renderer::Impl {
    // Members are built in the order they are declared, so options must stay ahead of fonts and
    // sprites, and fonts, texts and sprites ahead of ui, which is handed all three. The
    // initialisers read options because o has been moved from by then.
    explicit Impl(Options o)
        : options(std::move(o)),
          fonts(options.fontFiles),
          texts(fonts),
          sprites(options.spriteFolder),
          ui(&fonts, sprites, &texts) {}

    Options options;
    FontLibrary fonts;
    TextTextureCache texts;
    SpriteLibrary sprites;
    UiRenderer ui;
    PartRenderer parts;
    EffectRenderer effects;
    FrameTargets targets;
    RenderScene scene;
    AdaptiveQuality adaptive;
    // Resize reads its scale and sample count to rebuild the targets between frames.
    QualityPreset drawn;      // of the last frame
    bool frameDrawn = false;  // a frame of the game's, not only the warm-up
    RenderStats stats;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> png;
    int width = 1;
    int height = 1;
    bool ready = false;

    void Draw(World& world, const RenderSettings* settings, const QualityPreset& preset);
    // Draws a world of one of everything at every preset a run may use, so that the driver
    // builds its shader variants and targets now; it ends with the targets of the top level,
    // the one the first frame draws at.
    void WarmUp();
    // The main camera's view into the scene target (the background alone without a camera).
    void DrawView(const World& world, const RenderSettings* settings, const QualityPreset& preset);
};

namespace {

// Planes of the view's frustum from its matrix, each with a unit normal pointing inwards.
void FrustumPlanes(const Mat4& m, Vec4 (&planes)[6]) {
    // glm indexes by column first, so each row is picked across the four columns. A point is
    // inside when -w <= x <= w in clip space, which makes row3 + row0 and row3 - row0 the left and
    // right planes; y and z follow the same pattern.
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const Vec4 raw[6] = {row3 + row0, row3 - row0, row3 + row1,
                         row3 - row1, row3 + row2, row3 - row2};
    for (int i = 0; i < 6; ++i) {
        // The offset is divided along with the normal, so a plane's value at a point is a distance
        // in world units: (0, 0, 2, 6) becomes (0, 0, 1, 3). A zero normal is left as it is rather
        // than divided by zero.
        const float len = glm::length(Vec3(raw[i]));
        planes[i] = len > 0 ? raw[i] / len : raw[i];
    }
}

Vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

SceneView MakeView(const Camera& camera, int height, float aspect, const RenderSettings* settings,
                   const DirectionalLight* light, double time) {
    SceneView v;
    v.view = camera.viewMatrix();
    v.projection = camera.projectionMatrix(aspect);
    v.viewProjection = v.projection * v.view;
    const Transform& t = camera.transform();
    v.cameraPosition = t.position();
    v.cameraForward = t.forward();
    // The projection's y scale is 1 / tan(half the view), over half the picture's height.
    v.pixelsPerUnit = v.projection[1][1] * static_cast<float>(height) * 0.5f;
    v.cameraRight = t.right();
    v.cameraUp = t.up();
    if (light) {
        // A light's forward is the way its rays travel, while shading wants the way back to it: a
        // light pointing along (0, -1, 0) gives (0, 1, 0).
        v.toLight = -light->transform().forward();
        v.lightColour = Rgb(light->colour) * light->intensity;
    } else {
        v.toLight = -glm::normalize(DirectionalLight::kDefaultTravel);
        v.lightColour = Rgb(DirectionalLight::kDefaultColour);
    }
    v.ambient = Rgb(settings ? settings->ambientColour() : RenderSettings::kDefaultAmbientColour);
    // With fog off or no settings system, the fog fields keep the values SceneView starts with.
    if (settings && settings->fogEnabled()) {
        v.fogColour = Rgb(settings->fogColour());
        v.fogDensity = settings->fogDensity();
    }
    v.time = time;
    FrustumPlanes(v.viewProjection, v.planes);
    return v;
}

}  // namespace

std::vector<FontLibrary::Face> Renderer::DefaultFonts() {
    return {FontLibrary::Face(TORVANE_FONT_LATIN),
            FontLibrary::Face(TORVANE_FONT_CJK, TORVANE_FONT_CJK_BOLD)};
}

Renderer::Renderer() : Renderer(Options{}) {}

Renderer::Renderer(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Shutdown deletes GL objects, so an initialised renderer has to be destroyed while its context is
// still current.
Renderer::~Renderer() {
    Shutdown();
}

bool Renderer::Init(int width, int height, std::string& error) {
    Shutdown();
#ifndef __EMSCRIPTEN__
    // epoxy packs the version as ten times the major number plus the minor, so 33 is 3.3 and a 2.1
    // context reports 21.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        error = "the renderer needs OpenGL 3.3 core; this context has " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
#endif
    Impl& m = *impl_;
    if (!m.parts.Init(error) || !m.effects.Init(error) || !m.ui.Init(error)) {
        Shutdown();
        return false;
    }
    // Missing fonts are logged but don't fail Init. Shutdown leaves the fonts open, so a second
    // Init finds them opened and skips this.
    std::string fontError;
    if (!m.fonts.opened() && !m.fonts.Open(fontError))
        Log::Error("[Renderer] {}; texts are left out", fontError);
    m.ready = true;
    m.frameDrawn = false;
    // The size has to be known before WarmUp, which builds its targets from it.
    Resize(width, height);
    m.WarmUp();
    return true;
}

bool Renderer::initialised() const {
    return impl_->ready;
}

void Renderer::Resize(int width, int height) {
    Impl& m = *impl_;
    // A minimised window can report 0 by 0; holding both to 1 keeps the aspect ratio from dividing
    // by zero.
    m.width = std::max(width, 1);
    m.height = std::max(height, 1);
    // The targets of the new size now, between frames, rather than in the next frame.
    if (m.ready && m.targets.width() != 0)
        m.targets.Configure(m.width, m.height, m.drawn.renderScale, m.drawn.msaaSamples);
}

int Renderer::width() const {
    return impl_->width;
}

int Renderer::height() const {
    return impl_->height;
}

void Renderer::Render(World& world) {
    Impl& m = *impl_;
    if (!m.ready) return;
    const RenderSettings* settings = world.GetSystem<RenderSettings>();
    const int level = settings ? settings->qualityLevel() : RenderSettings::kMaxQuality;
    // The level goes in before step() is read, so that the step used belongs to the level of this
    // frame.
    m.adaptive.SetLevel(level);
    const QualityPreset preset =
        AdaptiveQuality::Apply(QualityPreset::ForLevel(level), m.adaptive.step());
    m.Draw(world, settings, preset);
    // Set after Draw, which starts by clearing the statistics.
    m.stats.qualityStep = m.adaptive.step();
    m.frameDrawn = true;
}

// The refresh time must not be zero, as the message divides by it: 0.02 seconds is reported as 50
// frames a second.
void Renderer::ReportFrame(double busySeconds, double refreshSeconds) {
    Impl& m = *impl_;
    m.adaptive.Report(busySeconds, refreshSeconds);
    if (m.adaptive.TakeFirstSlowdown())
        Log::Info(
            "[Render] frames are slow: quality {} steps down to hold {:.0f} frames a second "
            "({})",
            m.adaptive.level(), 1.0 / refreshSeconds, AdaptiveQuality::Describe(m.adaptive.step()));
}

// Calls Draw directly rather than Render, so frameDrawn stays false and a screenshot can't capture
// the warm-up picture.
void Renderer::Impl::WarmUp() {
    WarmUpScene warm;
    const RenderSettings* settings = warm.world().GetSystem<RenderSettings>();
    // Levels below kFirstAdaptiveLevel are drawn at step 0 alone; the others go through each step
    // up to kMaxStep.
    for (int level = RenderSettings::kMinQuality; level <= RenderSettings::kMaxQuality; ++level)
        for (int step = 0;
             step <=
             (level >= AdaptiveQuality::kFirstAdaptiveLevel ? AdaptiveQuality::kMaxStep : 0);
             ++step) {
            // Each step's targets made afresh: the spare a stepped-down level keeps for play
            // would otherwise sit beside every later step's targets, for nothing at boot.
            targets.Destroy();
            Draw(warm.world(), settings,
                 AdaptiveQuality::Apply(QualityPreset::ForLevel(level), step));
        }
    targets.Destroy();
    Draw(warm.world(), settings, QualityPreset::ForLevel(RenderSettings::kMaxQuality));
    // The drawing is only queued until now: a software renderer compiles as it draws.
    glFinish();
    // What was gathered points into the warm-up world; the next frame gathers anew before use.
    stats = {};
}

void Renderer::Impl::Draw(World& world, const RenderSettings* settings,
                          const QualityPreset& preset) {
    Impl& m = *this;
    m.stats = {};
    m.drawn = preset;
    // Comes before the statistics are filled in, since the scene size and sample count are read
    // back from the targets and may differ from what the preset asked for.
    m.targets.Configure(m.width, m.height, preset.renderScale, preset.msaaSamples);
    m.stats.width = m.targets.sceneWidth();
    m.stats.height = m.targets.sceneHeight();
    m.stats.msaaSamples = m.targets.samples();
    m.scene.Gather(world);
    m.DrawView(world, settings, preset);
    m.targets.ResolveScene();
    // Drawn after the scene is resolved and at the window's size, so a render scale of 0.5 leaves
    // the interface sharp. The text cache ends its frame only once the interface has finished with
    // it.
    m.ui.Draw(world, m.width, m.height, m.stats);
    m.texts.EndFrame();
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Impl::DrawView(const World& world, const RenderSettings* settings,
                              const QualityPreset& preset) {
    const Camera* camera = Camera::Main(world);
    targets.BindScene();
    // glClear obeys both the scissor box and the depth mask, so state left by an earlier pass
    // would leave part of the colour or all of the depth uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Color bg = camera ? camera->backgroundColour : Color{0, 0, 0, 1};
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // The height is the window's, not the scaled scene target's, so sizes on the screen are
    // measured in window pixels at every render scale.
    const SceneView view =
        MakeView(*camera, height, aspect, settings, scene.light, world.time().time());
    parts.Prepare(scene.parts, scene.silhouettes, view, preset, stats);
    parts.DrawOpaque(view, preset.pixelShading, stats);
    // Built while the solid parts are being filled.
    effects.Prepare(scene, view, preset, stats);
    // Shadows darken the solid parts already in place, and see-through parts then blend over both.
    // Glows come last because anything covering drawn after them would dim the light they add.
    effects.DrawShadows(view, stats);
    parts.DrawTranslucent(view, preset.pixelShading, stats);
    effects.DrawCovering(view, stats);
    effects.DrawAdditive(view, stats);
}

// Gives an empty vector before Init or after Shutdown, and otherwise leaves framebuffer 0 bound,
// as Draw does.
void Renderer::ReadPixels(std::vector<uint8_t>& rgba) const {
    if (!impl_->ready) {
        rgba.clear();
        return;
    }
    impl_->targets.Read(rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file, std::string& error) const {
    if (!impl_->ready || !impl_->frameDrawn) {
        error = "no frame has been drawn yet";
        return false;
    }
    // Both buffers live in Impl to reuse their storage between screenshots, so two calls must not
    // overlap even though the method is const.
    std::vector<uint8_t>& pixels = impl_->pixels;
    ReadPixels(pixels);
    const int w = impl_->targets.width(), h = impl_->targets.height();
    // Encoded in memory, then written with every result checked: a full disk must be an
    // error, not a picture of 0 bytes logged as taken.
    std::vector<uint8_t>& png = impl_->png;
    png.clear();
    // Captures nothing, so that it converts to the plain function pointer stb expects; the vector
    // comes in through the context argument. It appends, which is why png is cleared first.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    // Four bytes a pixel and no padding between rows: a picture 1280 wide has a stride of 5120
    // bytes.
    if (stbi_write_png_to_func(append, &png, w, h, 4, pixels.data(), w * 4) == 0) {
        error = "cannot encode the picture for " + file.string();
        return false;
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    int why = out ? 0 : errno;
    if (out) {
        // Small writes may sit in the stream's buffer, so a full disk can first show at the flush.
        // EIO stands in when a call fails without setting errno, because 0 in why means success.
        if (std::fwrite(png.data(), 1, png.size(), out) != png.size() || std::fflush(out) != 0)
            why = errno ? errno : EIO;
        // The file is closed even after a failed write, but an error here is kept only if there
        // was none before, so the message names the first cause.
        if (std::fclose(out) != 0 && why == 0) why = errno ? errno : EIO;
    }
    if (why != 0) {
        error = "cannot write " + file.string() + ": " + std::strerror(why);
        return false;
    }
    return true;
}

// The ready flag makes a repeated call do nothing. The interface goes first, ahead of the texts
// and sprites it was built on.
void Renderer::Shutdown() {
    Impl& m = *impl_;
    if (!m.ready) return;
    m.ui.Destroy();
    m.texts.Destroy();
    m.sprites.Destroy();
    m.effects.Destroy();
    m.parts.Destroy();
    m.targets.Destroy();
    m.ready = false;
}

// Null until the fonts have opened, so ask after Init. The pointer leads into Impl and dies with
// the renderer; RenderSystem::Detach takes it back from the interface before that.
const TextMetrics* Renderer::textMetrics() const {
    return impl_->fonts.opened() ? &impl_->fonts : nullptr;
}

// The reference stays the same while each Draw overwrites what it refers to; copy the struct to
// compare frames.
const RenderStats& Renderer::stats() const {
    return impl_->stats;
}

}  // namespace tv
