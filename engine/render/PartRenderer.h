#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PartMeshLibrary.h"
#include "engine/render/ShaderProgram.h"

namespace tv {

class ModelPart;
class Silhouette;
struct QualityPreset;
struct RenderStats;
struct SceneView;

// Draws model parts lit by the scene's light and ambient and fogged, batched by mesh: every
// part in view becomes one instance (the top rows of its matrix and its colour) in one
// buffer sorted by mesh (and by depth within a mesh), and each mesh is one instanced draw. Fifty
// zombies of one template cost what one does in draw calls. Solid boxes go first and are
// handed to the GPU before the round parts; parts with a see-through colour are drawn in a
// later pass, blended over what is behind them.
class PartRenderer {
public:
    PartRenderer();
    PartRenderer(const PartRenderer&) = delete;
    PartRenderer& operator=(const PartRenderer&) = delete;
    ~PartRenderer();

    bool Init(std::string& error);
    void Destroy();

    // Culls the parts against the view, picks each round part's detail by its size on the
    // screen and the quality, sorts them by mesh and sends the instances.
    // The parts below a silhouette are drawn after the others, with their see-through
    // shape first where the others hide them.
    void Prepare(const std::vector<const ModelPart*>& parts,
                 const std::vector<const Silhouette*>& silhouettes, const SceneView& view,
                 const QualityPreset& preset, RenderStats& stats);
    void DrawOpaque(const SceneView& view, bool pixelShading, RenderStats& stats);
    void DrawTranslucent(const SceneView& view, bool pixelShading, RenderStats& stats);

private:
    struct Instance {
        float rows[12];
        float colour[4];
    };
    struct Uniforms {
        int viewProjection = -1;
        int camera = -1;
        int cameraForward = -1;
        int fogDensity = -1;
        int fogColour = -1;
        int toLight = -1;
        int lightColour = -1;
        int ambient = -1;
    };

    bool Build(ShaderProgram& program, Uniforms& u, const char* defines, std::string& error);
    void UseProgram(const SceneView& view, bool pixelShading, bool highlights);
    // Each mesh's instances come in these kinds, one bucket each.
    enum Kind { kSolid, kTranslucent, kShown, kHidden, kKinds };
    void DrawBucket(int mesh, int kind, RenderStats& stats);
    void GatherShown(const std::vector<const Silhouette*>& silhouettes);
    void DrawSilhouettes(const SceneView& view, bool pixelShading, RenderStats& stats);
    static int DetailFor(float radius, float depth, const SceneView& view,
                         const QualityPreset& preset);
    void Add(const ModelPart& part, const SceneView& view, const QualityPreset& preset,
             RenderStats& stats, bool shown = false, const Color* hidden = nullptr);
    void SortByBucket();
    void Upload();
    void PointInstancesAt(size_t first);

    PartMeshLibrary meshes_;
    ShaderProgram vertexShading_;
    ShaderProgram pixelShading_;
    Uniforms vertexShadingUniforms_;
    Uniforms pixelShadingUniforms_;
    ShaderProgram highlightShading_;
    Uniforms highlightShadingUniforms_;
    bool highlights_ = false;
    unsigned vao_ = 0;
    unsigned instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;

    std::vector<Instance> unsorted_;
    std::vector<uint32_t> bucketOf_;
    std::vector<Instance> sorted_;
    std::vector<uint32_t> bucketStart_;
    std::vector<uint32_t> bucketCount_;
    std::vector<float> depth_;
    std::vector<uint32_t> order_;
    std::vector<uint32_t> cursor_;
    // The parts below a silhouette, in address order, and the colour each shows through in.
    std::vector<const ModelPart*> shownParts_;
    std::vector<std::pair<const ModelPart*, Color>> shown_;
};

}  // namespace tv
