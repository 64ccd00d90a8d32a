#pragma once
// What the app draws for a scene object: a mesh (the object's MeshFilter if it has one, else
// the renderer's own) with one material per sub-mesh. Pure data; the app reads it every frame.
//
//   auto& box = scene.Spawn("Crate").At({0, 0.5f, 4});
//   box.Add<MeshRenderer>(PrimitiveType::Box, Color{0.8f, 0.2f, 0.2f});
//   box.GetComponent<MeshRenderer>()->material().mainTexture = "Checker";
#include <memory>
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/render/Mesh.h"

namespace eng {

enum class BlendMode {
    Opaque,      // alpha ignored unless the colour's alpha is below 1, which blends
    Cutout,      // texels with alpha below alphaCutoff are not drawn (nets, fences)
    Transparent, // blended, drawn after the opaque objects, far to near
};

// Every member has an initializer, so designated initializers may name any subset.
struct Material {
    std::string name{};
    Color color = Color::White();       // multiplies the texture; alpha below 1 blends
    std::string mainTexture{};          // a TextureLibrary name; empty or unknown: plain colour
    Vector2 mainTextureScale{1.f, 1.f}; // UV tiling
    Vector2 mainTextureOffset{0.f, 0.f};
    BlendMode blend = BlendMode::Opaque;
    float alphaCutoff = 0.5f; // 0..1, for Cutout
    bool unlit = false;       // the colour as is, without light (boards, sky, markers)
    bool doubleSided = false; // faces seen from behind are drawn too

    bool IsBlended() const {
        return blend == BlendMode::Transparent || (blend == BlendMode::Opaque && color.a < 0.999f);
    }
};

// Holds the mesh an object shows (the usual engine split of shape and look).
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<const Mesh> m) : mesh(std::move(m)) {}
    std::shared_ptr<const Mesh> mesh;
};

enum class ShadowCastingMode { Off, On };

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType type, Color color = Color::White());

    std::shared_ptr<const Mesh> mesh;            // used when the object has no MeshFilter
    std::vector<Material> materials{Material{}}; // slot i draws sub-mesh i; missing slots reuse the last

    // Accepted and kept for the game's logic; the drawing has no shadows or light probes.
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    bool useLightProbes = true;

    // The first slot (created when the list is empty).
    Material& material();
    const Material* MaterialFor(int submesh) const;
    // The mesh drawn: the MeshFilter's when present, else `mesh`.
    const Mesh* DrawnMesh() const;

    MeshRenderer& Primitive(PrimitiveType type);
    MeshRenderer& Tint(Color c) {
        material().color = c;
        return *this;
    }
    MeshRenderer& Texture(std::string name) {
        material().mainTexture = std::move(name);
        return *this;
    }
    // Gives the renderer a fresh mesh that game code fills; returns it for filling.
    std::shared_ptr<Mesh> NewDynamicMesh();
};

} // namespace eng
