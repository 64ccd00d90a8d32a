/*
 * Chooses the mesh and material to draw for an object. A MeshFilter that holds a mesh takes
 * precedence over the renderer's own, even over one from NewDynamicMesh.
 */
#include "engine_interface/render/Renderer.h"

#include <algorithm>

#include "engine_interface/core/GameObject.h"

namespace eng {

MeshRenderer::MeshRenderer(PrimitiveType type, Color color) : mesh(Mesh::Primitive(type)) {
    materials[0].color = color;
}

Material& MeshRenderer::material() {
    if (materials.empty()) materials.emplace_back();
    return materials[0];
}

// With two materials, submesh 5 uses slot 1; a negative index uses slot 0. Null means the list is
// empty.
const Material* MeshRenderer::MaterialFor(int submesh) const {
    if (materials.empty()) return nullptr;
    size_t i = static_cast<size_t>(std::max(0, submesh));
    return &materials[std::min(i, materials.size() - 1)];
}

const Mesh* MeshRenderer::DrawnMesh() const {
    // A filter whose mesh is null falls through to the renderer's own, which may be null too.
    if (auto* f = gameObject().GetComponent<MeshFilter>(); f && f->mesh) return f->mesh.get();
    return mesh.get();
}

MeshRenderer& MeshRenderer::Primitive(PrimitiveType type) {
    mesh = Mesh::Primitive(type);
    return *this;
}

std::shared_ptr<Mesh> MeshRenderer::NewDynamicMesh() {
    auto m = std::make_shared<Mesh>();
    m->MarkDynamic();
    mesh = m;
    return m;
}

} // namespace eng
