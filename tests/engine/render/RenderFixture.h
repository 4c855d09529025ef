#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/model/ModelPart.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace rendertest {

using tv::Color;
using tv::Vec2;
using tv::Vec3;

// One GL context for the whole test binary, made without any display through SDL's offscreen
// driver (a caller may pick another with SDL_VIDEODRIVER). Its window has the tests' size, so
// that frames are drawn straight into it as into a game's window.
inline bool SharedContext(int width, int height, std::string& error) {
    static tv::GlContext context;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        tv::GlContext::PreferOffscreenDriver();
        context.Create(width, height, failure);
    }
    error = failure;
    return context.valid();
}

// Bytes of a colour channel as the framebuffer stores it.
inline int Byte(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline Rgb ToRgb(const Vec3& c) {
    return {Byte(c.x), Byte(c.y), Byte(c.z)};
}

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline ::testing::AssertionResult Near(const Rgb& got, const Rgb& want, int tolerance) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << ", want " << want;
}

// A world with the engine's drawing systems, a renderer on the shared context and the
// RenderSystem that draws it every Step, like a window's run.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    tv::World world;
    tv::Input& input = world.AddSystem<tv::Input>();
    tv::UiSystem& ui = world.AddSystem<tv::UiSystem>();
    tv::RenderSettings& settings = world.AddSystem<tv::RenderSettings>();
    tv::Renderer renderer;
    std::vector<uint8_t> pixels;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(SharedContext(kWidth, kHeight, error)) << error;
        ASSERT_TRUE(renderer.Init(kWidth, kHeight, error)) << error;
        world.AddSystem<tv::RenderSystem>(renderer);
    }
    void TearDown() override {
        if (auto* rs = world.GetSystem<tv::RenderSystem>()) rs->Detach();
    }

    // One frame of the world, drawn, and its pixels read back.
    void Frame(double dt = 1.0 / 60) {
        world.Step(dt);
        renderer.ReadPixels(pixels);
    }

    // The pixel at screen point (x, y), counted from the bottom-left as the interface does.
    Rgb Pixel(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, kWidth - 1);
        const int py = std::clamp(kHeight - 1 - static_cast<int>(y), 0, kHeight - 1);
        const size_t i = (static_cast<size_t>(py) * kWidth + static_cast<size_t>(px)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    tv::Camera& MakeCamera(const Vec3& position, const Vec3& euler, const Color& background) {
        tv::Object& o = world.CreateObject("Main Camera");
        o.SetTag(tv::Camera::kMainTag);
        o.transform().SetPosition(position);
        o.transform().SetEulerAngles(euler);
        tv::Camera* c = o.AddComponent<tv::Camera>();
        c->backgroundColour = background;
        return *c;
    }

    tv::ModelPart& AddPart(tv::Object& o, tv::PartShape shape, const Vec3& size,
                           const Color& colour, const Vec3& offset = {0, 0, 0}) {
        tv::ModelPart* p = o.AddComponent<tv::ModelPart>();
        p->shape = shape;
        p->size = size;
        p->colour = colour;
        p->offset = offset;
        return *p;
    }
};

}  // namespace rendertest
