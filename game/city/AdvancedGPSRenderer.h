#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"
#include "game/city/IGPSRenderer.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
} // namespace engine

namespace Game::GPS {

// Draws a route as a flat ribbon of fixed width at height Y, its sides offset along the
// bisector at every bend. The working arrays only grow; the mesh always gets them whole, the
// tail beyond the route being empty triangles.
class AdvancedGPSRenderer : public engine::Component, public IGPSRenderer {
public:
    static constexpr int DefaultPathLenght = 60;

    void Start() override;
    void SetPositions(const std::vector<engine::Vector3>* positions) override;

    [[nodiscard]] const std::vector<engine::Vector3>& GetVertices();
    [[nodiscard]] const std::vector<int>& GetTriangles();
    // Horizontal, at right angles to the travel from first to second, to its left; zero when
    // both lie on one vertical line.
    [[nodiscard]] static engine::Vector3 GetDirOfOffset(const engine::Vector3& first,
                                                        const engine::Vector3& second);
    // The bisector of the bend at second, toward its outer side.
    [[nodiscard]] static engine::Vector3 GetDirOfOffset(const engine::Vector3& first,
                                                        const engine::Vector3& second,
                                                        const engine::Vector3& third);
    [[nodiscard]] static bool IsRightTurn(const engine::Vector3& dirOfBisec,
                                          const engine::Vector3& first,
                                          const engine::Vector3& second);

    [[nodiscard]] const std::shared_ptr<engine::Mesh>& RibbonMesh() const { return mesh; }
    [[nodiscard]] int VertexArrayLength() const { return static_cast<int>(verticesArray.size()); }
    [[nodiscard]] int TriangleArrayLength() const {
        return static_cast<int>(trianglesArray.size());
    }

    float Width = 10.0f;
    float Y = -1.0f;
    engine::Color Color = engine::Color(1, 0, 0, 1);
    std::shared_ptr<engine::Material> Material;

private:
    void StartOnce();

    std::shared_ptr<engine::Mesh> mesh;
    engine::Ptr<engine::MeshRenderer> meshRenderer;
    int oldVertexCount = 0;
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector3> verticesArray;
    std::vector<int> trianglesArray;
    engine::Vector3 nullVector;
    bool started = false;
};

} // namespace Game::GPS
