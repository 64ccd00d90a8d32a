// The match stadium's turning advertisement boards: beside each goal, a row of three-sided prisms
// whose faces carry the house advertisements of the game's other modes, each row turning in its
// own pattern with the pattern's name on a small label above it.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine_interface/core/Engine.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/render/Texture.h"
#include "engine_interface/render/TexturePainter.h"
#include "engine_interface/ui/Ui.h"
#include "soccer/PitchGeometry.h"
#include "soccer_frontend/RotatingBillboardScript.h"

namespace scenes::presentation {

using eng::Color;
using eng::GameObject;
using eng::Vector2;
using eng::Vector3;

namespace {

constexpr float kFaceWidth = 2.2f; // metres across one face of a prism
constexpr float kFaceHeight = 1.f; // metres
constexpr int kPartsPerBoard = 8;
constexpr float kBoardsZ = 73.6f;   // behind each goal line, clear of the nets, before the stands
constexpr float kBoardInnerX = 7.f; // metres from the middle to a board's inner end

// The three house advertisements (the other modes of this game), painted once.
const char* const kAdverts[3] = {"Advert_FlickSoccer", "Advert_Racing", "Advert_FreePlay"};

void PaintAdverts() {
    const Color white = Color::White();
    const struct {
        const char* name;
        const char* text;
        Color background;
    } adverts[3] = {{kAdverts[0], "FLICK SOCCER", {0.1f, 0.45f, 0.2f}},
                    {kAdverts[1], "RACING", {0.7f, 0.12f, 0.1f}},
                    {kAdverts[2], "FREE PLAY", {0.12f, 0.25f, 0.65f}}};
    for (const auto& a : adverts)
        if (!eng::TextureLibrary::Has(a.name))
            eng::TextureLibrary::Add(eng::TexturePainter::Board(a.name, a.text, a.background, white));
}

// An upright three-sided prism about its own vertical axis, one sub-mesh (material slot) per side
// face; face 0 looks along -z.
std::shared_ptr<const eng::Mesh> PrismMesh() {
    const float r = kFaceWidth / std::sqrt(3.f); // circumradius of the triangle
    auto corner = [&](int i) {
        const float a = eng::kDeg2Rad * (-30.f - 120.f * static_cast<float>(i));
        return Vector3(r * std::cos(a), 0.f, r * std::sin(a));
    };
    auto mesh = std::make_shared<eng::Mesh>();
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    mesh->SetSubMeshCount(3);
    std::vector<std::vector<std::uint32_t>> faces(3);
    for (int f = 0; f < 3; ++f) {
        const Vector3 a = corner(f + 1), b = corner(f);
        const auto base = static_cast<std::uint32_t>(verts.size());
        verts.insert(verts.end(),
                     {a, b, b + Vector3(0.f, kFaceHeight, 0.f), a + Vector3(0.f, kFaceHeight, 0.f)});
        uvs.insert(uvs.end(), {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}});
        faces[static_cast<size_t>(f)] = {base, base + 2, base + 1, base, base + 3, base + 2};
    }
    mesh->SetVertices(std::move(verts));
    mesh->SetUVs(std::move(uvs));
    for (int f = 0; f < 3; ++f)
        mesh->SetTriangles(faces[static_cast<size_t>(f)], f);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// One board beside a goal: `end` -1 south (the human side's goal), +1 north; `side` -1 or +1 the
// half of the row, in the board's own frame (whose -z looks at the pitch, so its x runs left to
// right for a spectator on the pitch).
void Board(eng::Scene& scene, const std::shared_ptr<const eng::Mesh>& prism, float end, float side,
           soccer_frontend::OperationDirection pattern) {
    GameObject& root = scene.Spawn(std::string("TurningBoard_") + (end < 0.f ? "South" : "North") +
                                   (side < 0.f ? "Left" : "Right"));
    root.transform().SetPosition(Vector3(0.f, soccer::pitch::kGround, end * kBoardsZ));
    if (end < 0.f) root.transform().SetForward(Vector3(0.f, 0.f, -1.f));
    auto& board = root.Add<soccer_frontend::RotatingBillboardScript>();
    board.OperationDirection = pattern;
    board.Advertisement1 = kAdverts[0];
    board.Advertisement2 = kAdverts[1];
    board.Advertisement3 = kAdverts[2];
    const float length = kFaceWidth * static_cast<float>(kPartsPerBoard);
    const float left = side < 0.f ? -kBoardInnerX - length : kBoardInnerX;
    for (int i = 0; i < kPartsPerBoard; ++i) {
        const float x = left + kFaceWidth * (static_cast<float>(i) + 0.5f);
        GameObject& part = root.Child("Part" + std::to_string(i), Vector3(x, 0.f, 0.f));
        auto& r = part.Add<eng::MeshRenderer>();
        r.mesh = prism;
        r.materials.assign(3, eng::Material{});
        for (auto& m : r.materials) {
            m.unlit = true;
            m.doubleSided = true;
        }
        board.AdvertisementParts.emplace_back(&part);
    }
    GameObject& label = root.Child("PatternLabel", Vector3(left + length * 0.5f, kFaceHeight + 0.45f, 0.f));
    auto& text = label.Add<eng::TextMesh>();
    text.fontSize = 24;
    text.characterSize = 0.5f;
    auto& cycler = root.Add<soccer_frontend::AnimationCycler>();
    cycler.OperationDirectionLabel = &text;
}

} // namespace

void BuildTurningBoards(eng::Scene& scene) {
    PaintAdverts();
    const auto prism = PrismMesh();
    using P = soccer_frontend::OperationDirection;
    Board(scene, prism, 1.f, -1.f, P::AllAtOnce);
    Board(scene, prism, 1.f, 1.f, P::LeftToRight);
    Board(scene, prism, -1.f, -1.f, P::InsideOut);
    Board(scene, prism, -1.f, 1.f, P::OutsideIn);
}

} // namespace scenes::presentation
