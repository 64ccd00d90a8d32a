/*
 * Builds three rows of upright triangular prisms beside the pitch. Row makes one of them: its
 * board object carries the turning script and the label cycler, and its prisms are child objects
 * that share the single mesh from PrismMesh. AddStadiumBillboards has the adverts prepared first,
 * because each row passes them on to its script. Once built, the rows are left to those
 * components; nothing here runs per frame. The sub-mesh order in PrismMesh and the material order
 * in Row must agree.
 */
#include "scenes/StadiumBillboards.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine_interface/render/Mesh.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/ui/Ui.h"
#include "soccer/PitchGeometry.h"
#include "soccer_frontend/AnimationCycler.h"
#include "soccer_frontend/BillboardAdverts.h"
#include "soccer_frontend/RotatingBillboardScript.h"

namespace scenes {
namespace {

using eng::Vector2;
using eng::Vector3;
using soccer_frontend::OperationDirection;

constexpr float kFaceWidth = 4.f;  // metres; the adverts are 4:1
constexpr float kFaceHeight = 1.f; // metres
constexpr float kGap = 0.12f;      // metres between neighbouring prisms
// A prism's corners lie 4 / sqrt(3) = 2.31 m from its axis, so through a full turn about that axis
// it stays between x = -44.91 and x = -40.29, clear of both.
constexpr float kRowX = -42.6f;    // between the west touch line (-40) and the stand (-45)

// A standing three-sided prism: faces in sub-meshes 0, 1 and 2 (each with the whole picture),
// the two end caps in sub-mesh 3. At rest face 0 looks along local -z.
std::shared_ptr<const eng::Mesh> PrismMesh() {
    // Built on the first call and then shared; it is const because a change would show on every
    // board.
    static std::shared_ptr<const eng::Mesh> mesh = [] {
        const float s = kFaceWidth, r = s / std::sqrt(3.f), h = kFaceHeight * 0.5f;
        // An equilateral triangle of side 4 centred on the origin: r = 2.31 is the distance to a
        // corner and face 0 lies r / 2 = 1.15 from the axis, so a turn about y leaves the prism's
        // centre in place.
        const Vector3 corners[3] = {{-s * 0.5f, 0.f, -r * 0.5f}, {s * 0.5f, 0.f, -r * 0.5f}, {0.f, 0.f, r}};
        auto m = std::make_shared<eng::Mesh>();
        std::vector<Vector3> v;
        std::vector<Vector2> uv;
        m->SetSubMeshCount(4);
        std::vector<std::vector<std::uint32_t>> tris(4);
        for (int f = 0; f < 3; ++f) {
            const Vector3 p = corners[f], q = corners[(f + 1) % 3];
            // Taken before the insert, so the indices meet this face's own four vertices. Face 1
            // starts at 4 and gets the triangles 4, 5, 6 and 4, 6, 7.
            const auto base = static_cast<std::uint32_t>(v.size());
            v.insert(v.end(), {p + Vector3(0.f, -h, 0.f), p + Vector3(0.f, h, 0.f), q + Vector3(0.f, h, 0.f),
                               q + Vector3(0.f, -h, 0.f)});
            uv.insert(uv.end(), {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}});
            tris[static_cast<std::size_t>(f)] = {base, base + 1, base + 2, base, base + 2, base + 3};
        }
        for (float y : {-h, h}) {
            const auto base = static_cast<std::uint32_t>(v.size());
            for (const Vector3& c : corners) {
                v.push_back(c + Vector3(0.f, y, 0.f));
                uv.push_back({0.5f, 0.5f});
            }
            // The top cap lists its corners in the opposite order to the bottom one, so that both
            // wind outward.
            if (y > 0.f)
                tris[3].insert(tris[3].end(), {base, base + 2, base + 1});
            else
                tris[3].insert(tris[3].end(), {base, base + 1, base + 2});
        }
        m->SetVertices(std::move(v));
        m->SetUVs(std::move(uv));
        for (int i = 0; i < 4; ++i)
            m->SetTriangles(std::move(tris[static_cast<std::size_t>(i)]), i);
        m->RecalculateNormals();
        m->RecalculateBounds();
        return std::shared_ptr<const eng::Mesh>(m);
    }();
    return mesh;
}

void Row(eng::Scene& scene, const std::string& name, float centreZ, int parts, OperationDirection start) {
    const float ground = soccer::pitch::kGround;
    eng::GameObject& board = scene.Spawn(name).At({kRowX, ground + 0.85f, centreZ});
    auto& script = board.Add<soccer_frontend::RotatingBillboardScript>();
    script.OperationDirection = start;
    script.Advertisement1 = soccer_frontend::kBillboardAdverts[0];
    script.Advertisement2 = soccer_frontend::kBillboardAdverts[1];
    script.Advertisement3 = soccer_frontend::kBillboardAdverts[2];
    // Left to right as the pitch sees the row: towards +z.
    const float pitchStep = kFaceWidth + kGap;
    // Centres the row on the board: five prisms give -0.5 * 4.12 * 4 = -8.24 and end at +8.24;
    // four run from -6.18 to +6.18.
    const float first = -0.5f * pitchStep * static_cast<float>(parts - 1);
    for (int i = 0; i < parts; ++i) {
        eng::GameObject& part = board.Child(name + "_Part" + std::to_string(i),
                                            Vector3(0.f, 0.f, first + pitchStep * static_cast<float>(i)));
        // Face 0 (local -z) towards the pitch (+x).
        part.LocalRot({0.f, -90.f, 0.f});
        auto& r = part.Add<eng::MeshRenderer>();
        r.mesh = PrismMesh();
        eng::Material face{.unlit = true, .doubleSided = true};
        eng::Material cap{.color = eng::Color(0.12f, 0.14f, 0.2f, 1.f), .unlit = true, .doubleSided = true};
        // In sub-mesh order: the three faces, then the caps.
        r.materials = {face, face, face, cap};
        r.shadowCastingMode = eng::ShadowCastingMode::Off;
        script.AdvertisementParts.emplace_back(part);
    }
    eng::GameObject& label = board.Child(name + "_Label", Vector3(0.6f, kFaceHeight * 0.5f + 0.35f, 0.f));
    auto& text = label.Add<eng::TextMesh>();
    text.fontSize = 18;
    text.characterSize = 0.25f;
    text.color = eng::Color(1.f, 0.9f, 0.4f, 1.f);
    auto& cycler = board.Add<soccer_frontend::AnimationCycler>();
    cycler.OperationDirectionLabel = &text;
}

} // namespace

void AddStadiumBillboards(eng::Scene& scene) {
    soccer_frontend::EnsureBillboardAdverts();
    Row(scene, "Billboard_Centre", 0.f, 5, OperationDirection::InsideOut);
    Row(scene, "Billboard_North", 29.f, 4, OperationDirection::AllAtOnce);
    Row(scene, "Billboard_South", -29.f, 4, OperationDirection::OutsideIn);
}

} // namespace scenes
