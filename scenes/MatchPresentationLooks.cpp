// The match scene's looks: the outfits both sides choose from, the grass looks, the stadiums
// around the pitch and the blob shadows under the players.
#include <cmath>
#include <string>
#include <vector>

#include "engine_interface/core/Engine.h"
#include "engine_interface/render/Renderer.h"
#include "engine_interface/render/Texture.h"
#include "engine_interface/render/TexturePainter.h"
#include "soccer/PitchGeometry.h"
#include "soccer/Shadow_Script.h"
#include "soccer_frontend/MatchManager.h"

namespace scenes::presentation {

using eng::Color;
using eng::GameObject;
using eng::Material;
using eng::PrimitiveType;
using eng::Vector3;

namespace {

constexpr float kGround = soccer::pitch::kGround;

void Ensure(const std::shared_ptr<eng::Texture2D>& texture) {
    if (!eng::TextureLibrary::Has(texture->name)) eng::TextureLibrary::Add(texture);
}

struct Outfit {
    const char* name;
    std::vector<Color> stripes; // one colour: a plain shirt
};

// The shirts (material slot 1 of a player's model); the menu's defaults are 0 and 3.
const std::vector<Outfit>& OutfitTable() {
    static const std::vector<Outfit> outfits{
        {"Outfit_Blue", {Color(0.12f, 0.33f, 0.86f)}},
        {"Outfit_Red", {Color(0.86f, 0.14f, 0.12f)}},
        {"Outfit_White", {Color(0.95f, 0.95f, 0.95f)}},
        {"Outfit_Yellow", {Color(1.f, 0.84f, 0.1f)}},
        {"Outfit_GreenHoops", {Color(0.1f, 0.55f, 0.25f), Color(0.95f, 0.95f, 0.95f)}},
        {"Outfit_BlackOrange", {Color(0.08f, 0.08f, 0.08f), Color(1.f, 0.5f, 0.05f)}},
    };
    return outfits;
}

std::vector<Material> Outfits() {
    std::vector<Material> out;
    for (const Outfit& o : OutfitTable()) {
        Material m{.name = o.name};
        if (o.stripes.size() == 1) {
            m.color = o.stripes[0];
        } else {
            std::vector<Color> band;
            for (int i = 0; i < 6; ++i)
                band.push_back(o.stripes[static_cast<size_t>(i) % o.stripes.size()]);
            Ensure(eng::TexturePainter::Flag(std::string(o.name) + "Texture", band,
                                             eng::StripeDirection::Horizontal, 32, 32));
            m.mainTexture = std::string(o.name) + "Texture";
        }
        out.push_back(m);
    }
    return out;
}

// Grass looks on the pitch's own material (its tiling kept): the shared mown stripes, wide
// stripes and a worn late-season pitch.
std::vector<Material> GrassLooks(const GameObject* grass) {
    Material base{.name = "Grass", .mainTexture = "Grass"};
    if (grass)
        if (auto* r = grass->GetComponent<eng::MeshRenderer>()) base = r->material();
    Ensure(
        eng::TexturePainter::Grass("GrassWide", Color(0.3f, 0.62f, 0.24f), Color(0.22f, 0.5f, 0.18f), 6, 3));
    Ensure(
        eng::TexturePainter::Grass("GrassWorn", Color(0.46f, 0.58f, 0.26f), Color(0.4f, 0.5f, 0.24f), 12, 5));
    std::vector<Material> looks;
    for (const char* texture : {"Grass", "GrassWide", "GrassWorn"}) {
        Material m = base;
        m.name = texture;
        m.mainTexture = texture;
        looks.push_back(m);
    }
    return looks;
}

GameObject& Block(GameObject& parent, const std::string& name, PrimitiveType type, Vector3 pos, Vector3 size,
                  Color color, bool unlit = false) {
    GameObject& o = parent.Child(name, pos).Scale(size);
    auto& r = o.Add<eng::MeshRenderer>(type, color);
    r.material().unlit = unlit;
    return o;
}

// Stadiums around the match's own stands (inner faces at x = +-45, z = -76 and +75, 40 m high):
// drawing only, no colliders, so the ball's playable volume is the same in each.
std::vector<eng::Ref<GameObject>> Stadiums(eng::Scene& scene) {
    std::vector<eng::Ref<GameObject>> courts;
    {
        // A classic ground: red roofs over the long stands, a floodlight on each corner.
        GameObject& s = scene.Spawn("Stadium_Classic");
        const Color roof(0.55f, 0.1f, 0.1f), steel(0.7f, 0.72f, 0.75f), lamp(1.f, 0.98f, 0.85f);
        for (float sign : {-1.f, 1.f}) {
            Block(s, sign < 0 ? "Roof_West" : "Roof_East", PrimitiveType::Box,
                  {sign * 49.f, kGround + 43.f, 0.f}, {16.f, 1.f, 172.f}, roof);
            for (float end : {-1.f, 1.f}) {
                const std::string corner = std::string(sign < 0 ? "W" : "E") + (end < 0 ? "S" : "N");
                const Vector3 base(sign * 62.f, kGround, end * 96.f);
                Block(s, "Mast_" + corner, PrimitiveType::Cylinder, base + Vector3(0.f, 30.f, 0.f),
                      {1.2f, 30.f, 1.2f}, steel);
                GameObject& head = Block(s, "Lamps_" + corner, PrimitiveType::Box,
                                         base + Vector3(0.f, 61.f, 0.f), {8.f, 5.f, 1.f}, lamp, true);
                head.transform().LookAt(Vector3(0.f, kGround, 0.f));
            }
        }
        courts.emplace_back(s);
    }
    {
        // A modern arena: a second tier on every side and a ring of roof, with screens at the ends.
        GameObject& s = scene.Spawn("Stadium_Arena");
        const Color tier(0.15f, 0.3f, 0.62f), ring(0.85f, 0.87f, 0.9f);
        auto upper = [&](const std::string& name, Vector3 pos, Vector3 size) {
            GameObject& t = Block(s, name, PrimitiveType::Box, pos, size, tier);
            auto& m = t.GetComponent<eng::MeshRenderer>()->material();
            m.mainTexture = "Checker";
            m.mainTextureScale = {(size.x + size.z) * 0.5f, size.y * 0.5f};
        };
        upper("Tier_East", {58.f, kGround + 46.f, 0.f}, {8.f, 12.f, 190.f});
        upper("Tier_West", {-58.f, kGround + 46.f, 0.f}, {8.f, 12.f, 190.f});
        upper("Tier_North", {0.f, kGround + 46.f, 90.f}, {124.f, 12.f, 8.f});
        upper("Tier_South", {0.f, kGround + 46.f, -91.f}, {124.f, 12.f, 8.f});
        Block(s, "RoofRing_East", PrimitiveType::Box, {54.f, kGround + 54.f, 0.f}, {20.f, 0.8f, 196.f}, ring);
        Block(s, "RoofRing_West", PrimitiveType::Box, {-54.f, kGround + 54.f, 0.f}, {20.f, 0.8f, 196.f},
              ring);
        for (float end : {-1.f, 1.f}) {
            GameObject& screen =
                Block(s, end < 0 ? "Screen_South" : "Screen_North", PrimitiveType::Box,
                      {0.f, kGround + 48.f, end * 86.5f}, {24.f, 9.f, 0.5f}, Color::White(), true);
            screen.GetComponent<eng::MeshRenderer>()->material().mainTexture = "Board0";
        }
        courts.emplace_back(s);
    }
    return courts;
}

// A round shadow with a solid core and a soft rim (alpha 1 inside 40 % of the radius).
std::shared_ptr<eng::Texture2D> BlobTexture() {
    const int n = 32;
    auto t = std::make_shared<eng::Texture2D>("BlobShadow", n, n, Color::Clear());
    t->repeat = false;
    const float c = (n - 1) * 0.5f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (c + 0.5f);
            t->SetPixel(x, y, Color(1.f, 1.f, 1.f, eng::Clamp01(1.65f * (1.f - d))));
        }
    return t;
}

void BlobShadows(eng::Scene& scene) {
    Ensure(BlobTexture());
    Material shade{.name = "BlobShadow",
                   .color = Color(0.f, 0.f, 0.f, 0.6f),
                   .mainTexture = "BlobShadow",
                   .blend = eng::BlendMode::Transparent,
                   .unlit = true,
                   .doubleSided = true};
    for (const char* tag : {"PlayerTeam1", "OponentTeam", "GoalKeeper", "GoalKeeper_Oponent"})
        for (GameObject* player : scene.FindGameObjectsWithTag(tag)) {
            GameObject& blob = player->Child("BlobShadow", Vector3(0.f, 0.04f, 0.f)).Scale({1.5f, 1.5f, 1.f});
            auto& r = blob.Add<eng::MeshRenderer>(PrimitiveType::Quad);
            r.materials = {shade};
            r.shadowCastingMode = eng::ShadowCastingMode::Off;
            r.receiveShadows = false;
            blob.Add<soccer::Shadow_Script>();
            blob.transform().SetRotation(eng::Euler(-90.f, 0.f, 0.f));
        }
}

} // namespace

void DressMatchLooks(eng::Scene& scene, soccer_frontend::MatchManager& m) {
    m.p1Skins = Outfits();
    GameObject* grass = scene.Find("Grass");
    m.StadiumGrassSkins = GrassLooks(grass);
    m.Grass = eng::Ref<GameObject>(grass);
    m.Courts = Stadiums(scene);
    BlobShadows(scene);
}

// The soccer menu previews the same outfits and grass looks (see MatchLooks.h).
std::vector<Material> MatchOutfits() {
    return Outfits();
}
Color OutfitColour(int outfit) {
    const auto& table = OutfitTable();
    if (outfit < 0 || static_cast<std::size_t>(outfit) >= table.size()) return Color::White();
    // The leading stripe; a black shirt's markers take its second colour so they show on the map.
    const auto& stripes = table[static_cast<std::size_t>(outfit)].stripes;
    const Color c = stripes.front();
    return c.r + c.g + c.b < 0.5f && stripes.size() > 1 ? stripes[1] : c;
}

std::vector<Material> MatchGrassLooks() {
    return GrassLooks(nullptr);
}

} // namespace scenes::presentation
