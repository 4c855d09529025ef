/*
 * Builds a small world in the constructor and hands it out through world(); nothing here steps or
 * draws it. The systems and the camera come first, then four builders add scenery, a character,
 * effects and an interface to the same world. The builders do not use each other's objects, but
 * their positions belong together: the wall and the character share x 0.5, and the wall's z of -2
 * lies between the camera at -6 and the character at 0.
 */
#include "engine/render/WarmUpScene.h"

#include "engine/core/ComponentType.h"
#include "engine/model/ModelPart.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Glow.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Silhouette.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace tv {

namespace {

// The offset lets several parts sit on one object, as the character's model needs; the scenery
// leaves it at zero and moves the object instead.
void Part(Object& o, PartShape shape, Vec3 size, Color colour, Vec3 offset = {}) {
    auto* p = o.AddComponent<ModelPart>();
    p->shape = shape;
    p->size = size;
    p->colour = colour;
    p->offset = offset;
}

}  // namespace

WarmUpScene::WarmUpScene() {
    // UiRenderer::Draw returns at once for a world without a UiSystem, so the canvas below would
    // never reach the screen.
    world_.AddSystem<UiSystem>();
    RenderSettings& settings = world_.AddSystem<RenderSettings>();
    settings.SetFogEnabled(true);
    Object& cam = world_.CreateObject("Main Camera");
    cam.SetTag(Camera::kMainTag);
    cam.transform().SetPosition({0, 2, -6});
    cam.AddComponent<Camera>();
    Scenery();
    Character();
    Effects();
    Interface();
}

void WarmUpScene::Scenery() {
    Object& ground = world_.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 4});
    Part(ground, PartShape::Box, {20, 1, 20}, {0.4f, 0.4f, 0.4f, 1});
    // In front of the character, so that his silhouette shows through it.
    Object& wall = world_.CreateObject("Wall");
    wall.transform().SetPosition({0.5f, 1, -2});
    Part(wall, PartShape::Box, {1, 2, 0.2f}, {0.5f, 0.4f, 0.3f, 1});
    Object& glass = world_.CreateObject("Glass");
    glass.transform().SetPosition({-2, 1, 0});
    // The alpha of 0.5 makes this the scene's one see-through part; every other has alpha 1.
    Part(glass, PartShape::Box, {1, 1, 1}, {0.3f, 0.6f, 0.9f, 0.5f});
}

void WarmUpScene::Character() {
    Object& root = world_.CreateObject("Character");
    root.transform().SetPosition({0.5f, 0, 0});
    root.AddComponent<BlobShadow>();
    // A child of the root, so the part offsets below count from the character's position. The four
    // parts use four different shapes.
    Object& model = world_.CreateObject("Model", &root.transform());
    model.AddComponent<Silhouette>();
    const Color skin{0.6f, 0.5f, 0.4f, 1};
    Part(model, PartShape::Box, {0.6f, 0.7f, 0.35f}, skin, {0, 1.1f, 0});
    Part(model, PartShape::Sphere, {0.4f, 0.4f, 0.4f}, skin, {0, 1.7f, 0});
    Part(model, PartShape::Capsule, {0.2f, 0.6f, 0.2f}, skin, {0.4f, 1.1f, 0});
    Part(model, PartShape::Cylinder, {0.2f, 0.6f, 0.2f}, skin, {-0.4f, 1.1f, 0});
}

void WarmUpScene::Effects() {
    Object& sparks = world_.CreateObject("Sparks");
    sparks.transform().SetPosition({-1, 1, 0});
    sparks.AddComponent<ParticleEmitter>()->burst = 8;
    Object& blood = world_.CreateObject("Blood");
    blood.transform().SetPosition({1.5f, 1, 0});
    auto* covering = blood.AddComponent<ParticleEmitter>();
    covering->burst = 8;
    // Only this emitter sets the blending; the sparks keep the component's default.
    covering->additive = false;
    Object& glow = world_.CreateObject("Glow");
    glow.transform().SetPosition({0, 1, 1});
    glow.AddComponent<Glow>();
}

void WarmUpScene::Interface() {
    canvas_ = &world_.CreateObject("Canvas");
    canvas_->AddComponent<Canvas>();
    // UiRenderer draws circle, ring and rounded in its shader when no sprite file has that name.
    // The arrow is no such shape: it needs its file, or it is drawn plain with a warning.
    const char* const sprites[] = {"", "circle", "ring", "rounded", "arrow"};
    float x = 60;
    for (const char* sprite : sprites) {
        Object& o = world_.CreateObject("Image", &canvas_->transform());
        auto* image = o.AddComponent<Image>();
        image->anchorMin = image->anchorMax = image->pivot = {0, 0};
        image->anchoredPosition = {x, 60};
        image->size = {80, 80};
        image->sprite = sprite;
        image->fillMethod = FillMethod::Radial360;
        image->fillAmount = 0.7f;
        // Images are 80 wide and start at 60, 160, 260 and so on, which leaves 20 between
        // neighbours.
        x += 100;
    }
    for (const bool bold : {false, true}) {
        Object& o = world_.CreateObject("Text", &canvas_->transform());
        auto* text = o.AddComponent<Text>();
        text->anchorMin = text->anchorMax = text->pivot = {0.5f, 0.5f};
        // At 60 high about their centres, the lines span 10 to 70 and -70 to -10, so they do not
        // overlap.
        text->anchoredPosition = {0, bold ? 40.0f : -40.0f};
        text->size = {400, 60};
        text->bold = bold;
        // The text cache's key includes the weight, so the same words still make two textures.
        text->SetText("Torvane 0123");
    }
}

}  // namespace tv
