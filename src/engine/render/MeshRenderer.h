#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform.
// The material is shared: SetSharedMaterial swaps the pointer (swap back to undo); material()
// gives this renderer its own copy on first use, so editing it changes only this renderer.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace td {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        material_ = std::move(material);
        ownsCopy_ = false;
    }
    /// This renderer's own material (copied from the shared one the first time).
    const std::shared_ptr<Material>& material();

    bool castShadows = true;
    bool receiveShadows = true;
    /// A coarser stand-in for the mesh in the sun's shadow map while the renderer moves (null:
    /// the mesh itself). The map's texels are centimetres across, so a round part's shadow
    /// needs few segments. Still pieces merged into the shadow chunks cast with their mesh.
    std::shared_ptr<Mesh> shadowMesh;
    /// What a moving renderer's shadow is drawn with.
    const std::shared_ptr<Mesh>& casterMesh() const { return shadowMesh ? shadowMesh : mesh_; }

    /// World-space bounding sphere (centre, radius) of the mesh as placed.
    Vec4 WorldBoundingSphere() const;

    static const std::vector<MeshRenderer*>& All();
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    bool ownsCopy_ = false;
    size_t slot_ = 0;
};

} // namespace td
