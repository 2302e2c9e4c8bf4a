#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;
class RenderTexture;
class Texture;

// The OpenGL objects a window draws with: one small program per kind of shader, and the GPU
// copies of meshes, textures and render textures, made on first use and made again when
// their source changes (a mesh's change count, a texture's apply count). Copies are keyed by
// the asset and hold it weakly, so an asset freed and another made at its address never
// reads the old copy. Needs a current GL 3.3 context.
class GlDevice {
public:
    // How a surface is lit: by the sun, ambient light and fog, or not at all (its colour,
    // texture and vertex colours as they are).
    enum class Program { Lit, Unlit, Count };

    // A vertex of the dynamic batches (ribbons, particles, canvas quads).
    struct Vertex {
        Vector3 position;
        Vector2 uv;
        Color color;
    };

    GlDevice();
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    // The program kind for a shader name ("Unlit/Texture", "UI/Default", "VertexLit"...).
    [[nodiscard]] static Program ProgramFor(const std::string& shaderName);
    void Use(Program program);
    // Uniforms of the program in use; unknown names are ignored.
    void SetMatrix(const char* name, const Matrix4x4& matrix);
    void SetColor(const char* name, const Color& color);
    void SetVector(const char* name, float x, float y, float z, float w);
    void SetFloat(const char* name, float value);
    void SetInt(const char* name, int value);

    // Binds the texture (white when null) to unit 0.
    void BindTexture(const std::shared_ptr<Texture>& texture);
    // Binds a texture the window made itself (a rendered text) to unit 0.
    void BindTexture(unsigned name);
    // Draws a sub-mesh of the mesh with the program in use; false when it has none.
    bool DrawMesh(const std::shared_ptr<Mesh>& mesh, int submesh);
    // Draws triangles from the vertices with the program in use.
    void DrawTriangles(const std::vector<Vertex>& vertices);

    // The framebuffer of a render texture (its colour and depth made on first use), and the
    // texture its colour is read through.
    unsigned Framebuffer(const std::shared_ptr<RenderTexture>& texture);

    // Drops the copies whose asset is gone.
    void Collect();

private:
    struct GpuMesh;
    struct GpuTexture;
    struct GpuTarget;
    struct Programs;

    unsigned UploadTexture(const std::shared_ptr<Texture>& texture);
    int Location(const char* name);

    std::unique_ptr<Programs> programs_;
    Program current_ = Program::Count;
    std::unordered_map<const void*, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<const void*, std::unique_ptr<GpuTexture>> textures_;
    std::unordered_map<const void*, std::unique_ptr<GpuTarget>> targets_;
    unsigned white_ = 0;
    unsigned batchArray_ = 0;
    unsigned batchBuffer_ = 0;
};

} // namespace engine
