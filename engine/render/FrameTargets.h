#pragma once

#include <cstdint>
#include <vector>

namespace tv {

// Where a frame is drawn. The finished frame is always in the output: the context's own
// framebuffer (the window's back buffer) when it has a complete one, else a framebuffer of
// ours of the drawable's size. At full render scale without MSAA, and with a depth buffer in
// the output, the 3D view is drawn straight into the output, which costs no copy at all (on a
// software renderer a full-screen copy costs about as much as drawing the stage). Otherwise it goes
// into the scene target, smaller (render scale) or multisampled, which is then resolved and
// stretched into the output. The interface is drawn on top in the output.
class FrameTargets {
public:
    FrameTargets() = default;
    FrameTargets(const FrameTargets&) = delete;
    FrameTargets& operator=(const FrameTargets&) = delete;
    ~FrameTargets();

    // Remakes what changed. Samples are held to what the context offers.
    void Configure(int width, int height, float renderScale, int samples);
    void Destroy();

    void BindScene() const;
    // Brings the scene target's picture into the output (nothing when drawn there already)
    // and leaves the output bound for the interface.
    void ResolveScene() const;
    void BindOutput() const;
    // The output's pixels, RGBA, rows from the top. The window's back buffer holds the frame
    // only until it is swapped.
    void Read(std::vector<uint8_t>& rgba) const;

    int width() const { return width_; }
    int height() const { return height_; }
    int sceneWidth() const { return sceneWidth_; }
    int sceneHeight() const { return sceneHeight_; }
    int samples() const { return samples_; }
    bool drawsToWindow() const { return outputFbo_ == 0; }
    bool direct() const { return sceneFbo_ == 0; }

private:
    enum class Window { None, ColourOnly, WithDepth };

    void Make();
    // Frees the targets; with keepSpare, a multisampled scene target stays aside for Make.
    void Release(bool keepSpare);
    void DropSpare();
    bool TakeSpare();
    // What the context's own framebuffer offers: nothing (no window surface), colour alone,
    // or colour and depth, which lets the view be drawn straight into it.
    static Window InspectWindow();

    int width_ = 0;
    int height_ = 0;
    int sceneWidth_ = 0;
    int sceneHeight_ = 0;
    int samples_ = 0;       // given
    int askedSamples_ = 0;  // asked for (held to what the context offers)
    bool made_ = false;

    unsigned outputFbo_ = 0;  // 0: the window's own framebuffer
    unsigned outputColour_ = 0;
    unsigned outputDepth_ = 0;
    unsigned sceneFbo_ = 0;  // 0: the view is drawn straight into the output
    unsigned sceneColour_ = 0;
    unsigned sceneDepth_ = 0;
    // Multisampled and shrunk at once: the samples are resolved here first, since a resolve
    // cannot also stretch.
    unsigned resolveFbo_ = 0;
    unsigned resolveColour_ = 0;

    // The last multisampled scene target, kept while the frame is drawn without one.
    struct Spare {
        unsigned fbo = 0;
        unsigned colour = 0;
        unsigned depth = 0;
        int width = 0;
        int height = 0;
        int askedSamples = 0;
        int samples = 0;
    };
    Spare spare_;
};

}  // namespace tv
