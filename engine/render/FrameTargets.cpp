/*
 * Keeps the framebuffers a frame passes through and moves its picture from one to the next.
 * Configure turns a request into exact sizes and a sample count; when one of them differs from the
 * last time it calls Release, stores the new values and calls Make, in that order, because Release
 * still reads the old ones. Drawing only reads this state: BindScene, then ResolveScene, which
 * ends in BindOutput. A framebuffer name of 0 has a meaning of its own here, so names are zeroed
 * as soon as they are deleted or handed over.
 */
#include "engine/render/FrameTargets.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Gl.h"
#include "engine/render/GlMemory.h"

namespace tv {

namespace {

GLuint Storage(GLenum format, int width, int height, int samples) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    // The ledger is told the samples given, not asked for: 2 asked and 4 given at 1280 by 720 in
    // RGBA8 count as 1280 * 720 * 4 * 4 = 14745600 bytes.
    GLint given = samples;
    if (samples > 0) glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &given);
    GlMemory::Renderbuffer(rb, width, height, format, given);
    return rb;
}

// Leaves the new framebuffer bound; Make binds 0 again at its end. A depth of 0 gives one with
// colour alone, enough for the target of a blit.
GLuint Framebuffer(GLuint colour, GLuint depth) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    if (depth)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return fbo;
}

void DeleteFbo(unsigned& fbo) {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    fbo = 0;
}

void DeleteRb(unsigned& rb) {
    // Before the name is zeroed, or the entry could not be found. A name of 0 has no entry, so
    // this does nothing for it.
    GlMemory::Forget(GlMemory::Kind::Renderbuffer, rb);
    if (rb) glDeleteRenderbuffers(1, &rb);
    rb = 0;
}

}  // namespace

// Deletes GL objects, so the context must still be current if any are held.
FrameTargets::~FrameTargets() {
    Destroy();
}

FrameTargets::Window FrameTargets::InspectWindow() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return Window::None;
    GLint depth = 0;
    // The context's own framebuffer calls its depth part GL_DEPTH; GL_DEPTH_ATTACHMENT is for
    // framebuffer objects.
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
    // A failed query counts as no depth: the view then gets a scene target with a depth buffer of
    // its own, at the price of a copy.
    const bool ok = glGetError() == GL_NO_ERROR;
    return ok && depth >= 16 ? Window::WithDepth : Window::ColourOnly;
}

void FrameTargets::Configure(int width, int height, float renderScale, int samples) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const float scale = std::clamp(renderScale, 0.1f, 1.0f);
    // 1280 at a scale of 0.75 gives 960; a width of 1 at 0.1 rounds to 0 and is raised to 1, since
    // a target needs at least one pixel.
    const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples = std::clamp(samples, 0, static_cast<int>(most));
    // One sample smooths nothing, and as 0 it can still take the direct path.
    if (samples == 1) samples = 0;
    // Compared with what was asked: a driver may give more samples than that.
    if (made_ && width == width_ && height == height_ && sw == sceneWidth_ && sh == sceneHeight_ &&
        samples == askedSamples_)
        return;
    // The spare has the window's size, so it is worth keeping only while that size stays.
    const bool sameOutput = made_ && width == width_ && height == height_;
    Release(sameOutput);
    width_ = width;
    height_ = height;
    sceneWidth_ = sw;
    sceneHeight_ = sh;
    // Only after Release, which puts the old given count in the spare. Make may raise samples_
    // again; askedSamples_ stays for the next comparison.
    samples_ = askedSamples_ = samples;
    Make();
}

void FrameTargets::Release(bool keepSpare) {
    // A multisampled scene target of the window's size is the one a level that steps down to
    // hold the frame rate comes back to: kept, it costs no allocation in that frame.
    if (keepSpare && sceneFbo_ && samples_ > 0 && !resolveFbo_) {
        // There is room for one spare, so the older one is freed before its names are overwritten.
        DropSpare();
        spare_ = {sceneFbo_,    sceneColour_,  sceneDepth_, sceneWidth_,
                  sceneHeight_, askedSamples_, samples_};
        // The spare owns these objects now; left in place, the names would be deleted a few lines
        // down.
        sceneFbo_ = sceneColour_ = sceneDepth_ = 0;
    }
    if (!keepSpare) DropSpare();
    DeleteFbo(outputFbo_);
    DeleteFbo(sceneFbo_);
    DeleteFbo(resolveFbo_);
    DeleteRb(outputColour_);
    DeleteRb(outputDepth_);
    DeleteRb(sceneColour_);
    DeleteRb(sceneDepth_);
    DeleteRb(resolveColour_);
    made_ = false;
}

void FrameTargets::DropSpare() {
    DeleteFbo(spare_.fbo);
    DeleteRb(spare_.colour);
    DeleteRb(spare_.depth);
    spare_ = {};
}

bool FrameTargets::TakeSpare() {
    // Matched on the samples asked for: with 2 asked and 4 given, comparing the given count would
    // never find it again.
    if (!spare_.fbo || spare_.width != sceneWidth_ || spare_.height != sceneHeight_ ||
        spare_.askedSamples != askedSamples_)
        return false;
    sceneFbo_ = spare_.fbo;
    sceneColour_ = spare_.colour;
    sceneDepth_ = spare_.depth;
    samples_ = spare_.samples;
    spare_ = {};
    return true;
}

// Expects the scene names to be 0, as Release leaves them: direct() reads sceneFbo_, and nothing
// here clears it.
void FrameTargets::Make() {
    const Window window = InspectWindow();
    if (window == Window::None) {
        outputColour_ = Storage(GL_RGBA8, width_, height_, 0);
        outputDepth_ = Storage(GL_DEPTH_COMPONENT24, width_, height_, 0);
        outputFbo_ = Framebuffer(outputColour_, outputDepth_);
    }
    // With no window the output made just above has depth, so only ColourOnly rules out drawing
    // straight into it.
    const bool outputHasDepth = window != Window::ColourOnly;
    const bool direct =
        outputHasDepth && samples_ == 0 && sceneWidth_ == width_ && sceneHeight_ == height_;
    // A direct frame leaves the spare where it is. Going from full size to half and back at 4
    // samples, the half-size target fails the match and is made new, then the full-size one is
    // taken back.
    if (!direct && !TakeSpare()) {
        sceneColour_ = Storage(GL_RGBA8, sceneWidth_, sceneHeight_, samples_);
        sceneDepth_ = Storage(GL_DEPTH_COMPONENT24, sceneWidth_, sceneHeight_, samples_);
        sceneFbo_ = Framebuffer(sceneColour_, sceneDepth_);
        // The driver may give more samples than asked for (some offer only 4).
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColour_);
        // The bind above is needed because the depth storage, made last, is still the bound one.
        GLint given = samples_;
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &given);
        samples_ = given;
    }
    if (!direct && samples_ > 0 && (sceneWidth_ != width_ || sceneHeight_ != height_)) {
        resolveColour_ = Storage(GL_RGBA8, sceneWidth_, sceneHeight_, 0);
        resolveFbo_ = Framebuffer(resolveColour_, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    made_ = true;
}

void FrameTargets::Destroy() {
    Release(false);
}

void FrameTargets::BindScene() const {
    if (direct()) {
        BindOutput();
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, sceneWidth_, sceneHeight_);
}

// At 1280 by 720, half scale and 4 samples, the first blit resolves 640 by 360 at equal size and
// the second stretches that to 1280 by 720. Without a stretch one blit does both.
void FrameTargets::ResolveScene() const {
    if (!direct()) {
        GLuint from = sceneFbo_;
        if (resolveFbo_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
            glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, sceneWidth_, sceneHeight_,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
            from = resolveFbo_;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, outputFbo_);
        const bool stretch = sceneWidth_ != width_ || sceneHeight_ != height_;
        glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, width_, height_,
                          GL_COLOR_BUFFER_BIT, stretch ? GL_LINEAR : GL_NEAREST);
    }
    BindOutput();
}

void FrameTargets::BindOutput() const {
    glBindFramebuffer(GL_FRAMEBUFFER, outputFbo_);
    glViewport(0, 0, width_, height_);
}

void FrameTargets::Read(std::vector<uint8_t>& rgba) const {
    const size_t row = static_cast<size_t>(width_) * 4;
    rgba.resize(row * static_cast<size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, outputFbo_);
    // The window's framebuffer has no colour attachments to read from, and a framebuffer object
    // has no back buffer.
    glReadBuffer(outputFbo_ ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    // Rows must be packed tight to fit the vector: an alignment of 8 would pad a 5 pixel row from
    // 20 bytes to 24.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run from the bottom.
    for (size_t top = 0, bottom = static_cast<size_t>(height_) - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    // A window without alpha reads back opaque; ours is opaque too, kept so by the blending.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
}

}  // namespace tv
