#pragma once

#include <string>
#include <vector>

#include "engine/render/PartMeshLibrary.h"
#include "engine/render/ShaderProgram.h"

namespace tv {

class ModelPart;
struct RenderStats;
struct SceneView;

// Draws model parts lit by the scene's light and ambient and fogged, batched by mesh: every
// part in view becomes one instance (its matrix, its normals' matrix and its colour) in one
// buffer sorted by mesh, and each mesh is one instanced draw. Fifty zombies of one template
// cost what one does in draw calls. Parts with a see-through colour are drawn in a later
// pass, blended over what is behind them.
class PartRenderer {
public:
    PartRenderer();
    PartRenderer(const PartRenderer&) = delete;
    PartRenderer& operator=(const PartRenderer&) = delete;
    ~PartRenderer();

    bool Init(std::string& error);
    void Destroy();

    // Culls the parts against the view, sorts them by mesh and sends the instances.
    void Prepare(const std::vector<const ModelPart*>& parts, const SceneView& view, int detail,
                 RenderStats& stats);
    void DrawOpaque(const SceneView& view, bool radialFog, RenderStats& stats);
    void DrawTranslucent(const SceneView& view, bool radialFog, RenderStats& stats);

private:
    struct Instance {
        float model[16];
        float normal[9];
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
    void DrawBuckets(const SceneView& view, bool radialFog, int translucent, RenderStats& stats);
    void PointInstancesAt(size_t first);

    PartMeshLibrary meshes_;
    ShaderProgram depthFog_;
    ShaderProgram radialFog_;
    Uniforms depthFogUniforms_;
    Uniforms radialFogUniforms_;
    unsigned vao_ = 0;
    unsigned instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;

    std::vector<Instance> unsorted_;
    std::vector<uint32_t> bucketOf_;
    std::vector<Instance> sorted_;
    std::vector<uint32_t> bucketStart_;
    std::vector<uint32_t> bucketCount_;
};

}  // namespace tv
