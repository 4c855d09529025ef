/*
 * Checks the tally of GL memory that GlMemory keeps per kind and name. The first two tests hand it
 * made-up names and compare the tally before and after, so bytes held by other code in the process
 * cancel out. The last test draws a real frame and then expects the whole tally at zero, so it
 * also needs everything else in the process to have given its memory back.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/render/Gl.h"
#include "engine/render/GlMemory.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using tv::GlMemory;
using Kind = GlMemory::Kind;

// Names far above any the driver hands out in this binary, so the ledger's other entries do
// not meet these.
constexpr unsigned kFirstName = 4000000;

struct Made {
    const char* what;
    int width, height;
    unsigned format;
    int samples;
    size_t bytes;
};

TEST(GlMemory, RenderTargetsCountTheirSizeFormatAndSamples) {
    // A sample count of 0 or 1 counts the pixels once: the half-float case is 100 * 10 * 8 = 8000
    // bytes. With 4 samples the 1280x720 target counts four times, 14745600 bytes.
    const Made cases[] = {
        {"colour", 640, 360, GL_RGBA8, 0, 640 * 360 * 4},
        {"depth", 640, 360, GL_DEPTH_COMPONENT24, 0, 640 * 360 * 4},
        {"multisampled colour", 1280, 720, GL_RGBA8, 4, 1280 * 720 * 4 * 4},
        {"half-float", 100, 10, GL_RGBA16F, 1, 100 * 10 * 8},
        {"one channel", 64, 64, GL_R8, 0, 64 * 64},
    };
    unsigned name = kFirstName;
    for (const Made& c : cases) {
        const size_t before = GlMemory::Bytes();
        GlMemory::Renderbuffer(++name, c.width, c.height, c.format, c.samples);
        EXPECT_EQ(GlMemory::Bytes() - before, c.bytes) << c.what;
        GlMemory::Forget(Kind::Renderbuffer, name);
        EXPECT_EQ(GlMemory::Bytes(), before) << c.what;
    }
}

TEST(GlMemory, AResizedBufferReplacesItsSizeAndADeletedOneFreesIt) {
    const size_t before = GlMemory::Bytes(Kind::Buffer);
    const size_t count = GlMemory::Count(Kind::Buffer);
    GlMemory::Buffer(kFirstName, 1000);
    GlMemory::Buffer(kFirstName, 4000);
    // The second size replaces the first: 4000, not 5000, and still one entry.
    EXPECT_EQ(GlMemory::Bytes(Kind::Buffer) - before, 4000u);
    EXPECT_EQ(GlMemory::Count(Kind::Buffer), count + 1);
    EXPECT_GE(GlMemory::PeakBytes(), GlMemory::Bytes());
    // A name of another kind, one never made and the null name change nothing.
    GlMemory::Forget(Kind::Texture, kFirstName);
    GlMemory::Forget(Kind::Buffer, kFirstName + 1);
    GlMemory::Buffer(0, 500);
    EXPECT_EQ(GlMemory::Bytes(Kind::Buffer) - before, 4000u);
    GlMemory::Forget(Kind::Buffer, kFirstName);
    EXPECT_EQ(GlMemory::Bytes(Kind::Buffer), before);
    EXPECT_EQ(GlMemory::Count(Kind::Buffer), count);
}

class GlMemoryOfARenderer : public rendertest::RenderTest {};

TEST_F(GlMemoryOfARenderer, ADrawnFrameHoldsBytesThatShutdownGivesBack) {
    // Multisampled at quality 5: the scene has targets of its own besides the window's.
    settings.SetQualityLevel(5);
    MakeCamera({0, 3, -6}, {20, 0, 0}, {0.1f, 0.1f, 0.12f, 1});
    tv::Object& box = world.CreateObject("Box");
    AddPart(box, tv::PartShape::Box, {1, 1, 1}, {0.8f, 0.3f, 0.2f, 1});
    Frame();
    EXPECT_GT(GlMemory::Bytes(Kind::Buffer), 0u);
    EXPECT_GT(GlMemory::Bytes(Kind::Renderbuffer), 0u);
    // Detach comes before Shutdown, while the renderer still has its resources. The fixture's
    // TearDown detaches again, so Detach has to bear a second call.
    world.GetSystem<tv::RenderSystem>()->Detach();
    renderer.Shutdown();
    EXPECT_EQ(GlMemory::Bytes(), 0u);
}

}  // namespace
