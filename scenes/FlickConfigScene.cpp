// "Config-cx": the flick-soccer match set-up: each side's team (with its power, time and aim) and
// formation, the match length and the pitch, then start.
#include "engine_interface/audio/Audio.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/render/Renderer.h"
#include "flick_soccer/ConfigController.h"
#include "flick_soccer/TeamsManager.h"
#include "kits/FlickFormations.h"
#include "scenes/FlickMenus.h"
#include "scenes/FlickScene.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector3;

// Shared by the arrow buttons of both sides, the pitch and the match length.
const Color kArrow{0.16f, 0.42f, 0.78f, 1.f};

// Has no renderer of its own: it only carries a position that the objects put under it share.
GameObject& Group(eng::Scene& scene, const std::string& name, Vector3 at) {
    return scene.Spawn(name).At(at);
}

// Attaches without keeping the world placement, then overwrites the local position, so whatever
// position o was spawned at is lost. That is why callers pass {} to Text3D and Button3D first.
// Returns o, so the call can be nested in another expression.
GameObject& Under(GameObject& o, GameObject& parent, Vector3 local) {
    o.transform().SetParent(&parent.transform(), false);
    o.transform().SetLocalPosition(local);
    return o;
}

// A bar that grows to the right from its left end: the pivot's x scale is the bar's share.
GameObject& Bar(eng::Scene& scene, GameObject& parent, const std::string& name, const std::string& label,
                float y, Color color) {
    Under(flick::Text3D(scene, name + "Label", label, {}, 0.32f), parent, {-2.6f, y, 0.f});
    // The dark track is 3 wide and centred on the parent. Its z of 0.05 puts it just behind the
    // fill at z 0, since the menu camera looks along positive z from -10.
    auto& back = scene.Spawn(name + "Back").Scale({3.f, 0.28f, 0.1f});
    back.Add<eng::MeshRenderer>(eng::PrimitiveType::Box, Color(0.f, 0.f, 0.f, 0.35f)).material().unlit = true;
    Under(back, parent, {0.f, y, 0.05f});
    // The pivot sits on the track's left end, x -1.5, and the fill hangs 1.5 to its right with a
    // width of 3, so the fill's left edge lies exactly on the pivot. With the pivot's x scale at
    // 0.5 the fill runs from -1.5 to 0; at 1 it covers the track. Changing the width means
    // changing the track, the pivot's x and the fill's offset together.
    auto& pivot = scene.Spawn(name);
    Under(pivot, parent, {-1.5f, y, 0.f});
    auto& fill = pivot.Child(name + "Fill", {1.5f, 0.f, 0.f}).Scale({3.f, 0.28f, 0.1f});
    fill.Add<eng::MeshRenderer>(eng::PrimitiveType::Box, color).material().unlit = true;
    return pivot;
}

// The plate is returned active, so a caller that wants it hidden must switch it off. The text is a
// child of the plate and takes on its scale: the offset of -0.6 becomes -0.06 at a depth of 0.1,
// just in front of the face at -0.05.
GameObject& Lock(eng::Scene& scene, GameObject& parent, const std::string& name, Vector3 local) {
    auto& lock = scene.Spawn(name).Scale({1.9f, 0.6f, 0.1f});
    lock.Add<eng::MeshRenderer>(eng::PrimitiveType::Box, Color(0.75f, 0.1f, 0.1f, 0.9f)).material().unlit =
        true;
    Under(lock, parent, local);
    Under(flick::Text3D(scene, name + "Text", "LOCKED", {}, 0.36f), lock, {0.f, 0.f, -0.6f});
    return lock;
}

struct Side {
    GameObject *teamSel, *formationSel, *team, *teamLock, *formationLock, *power, *time, *aim, *label,
        *heading, *name;
};

Side BuildSide(eng::Scene& scene, int side, float x, int team, int formation) {
    const std::string p = "p" + std::to_string(side);
    Side s{};
    s.teamSel = &Group(scene, p + "TeamSel", {x, 2.1f, 0.f});
    s.heading = &Under(flick::Text3D(scene, p + "Heading", side == 1 ? "YOU" : "COMPUTER", {}, 0.45f),
                       *s.teamSel, {0.f, 1.85f, 0.f});
    s.name = &Under(flick::Text3D(scene, p + "TeamName", "", {}, 0.3f, Color(1.f, 0.82f, 0.25f)), *s.teamSel,
                    {0.f, 1.38f, 0.f});
    auto& pic = scene.Spawn(p + "Team").Scale({2.2f, 1.3f, 1.f});
    pic.Add<eng::MeshRenderer>(eng::PrimitiveType::Quad).material().mainTexture = flick::FlagTexture(team);
    s.team = &Under(pic, *s.teamSel, {0.f, 0.45f, 0.f});
    Under(flick::Button3D(scene, p + "-TBL", "<", {}, {1.f, 1.f}, kArrow), *s.teamSel, {-2.3f, 0.5f, 0.f});
    Under(flick::Button3D(scene, p + "-TBR", ">", {}, {1.f, 1.f}, kArrow), *s.teamSel, {2.3f, 0.5f, 0.f});
    s.teamLock = &Lock(scene, *s.teamSel, p + "TeamLock", {0.f, 0.5f, -0.3f});
    s.power = &Bar(scene, *s.teamSel, p + "PowerBar", "PWR", -0.7f, Color(0.95f, 0.35f, 0.2f));
    s.time = &Bar(scene, *s.teamSel, p + "TimeBar", "TIME", -1.15f, Color(0.3f, 0.8f, 0.35f));
    s.aim = &Bar(scene, *s.teamSel, p + "AimBar", "AIM", -1.6f, Color(0.35f, 0.6f, 1.f));

    s.formationSel = &Group(scene, p + "FormationSel", {x, -1.3f, 0.f});
    s.label =
        &Under(flick::Text3D(scene, p + "FormationLabel", kits::FlickFormations::Name(formation), {}, 0.55f),
               *s.formationSel, {0.f, 0.f, 0.f});
    Under(flick::Button3D(scene, p + "-FBL", "<", {}, {1.f, 1.f}, kArrow), *s.formationSel,
          {-2.3f, 0.f, 0.f});
    Under(flick::Button3D(scene, p + "-FBR", ">", {}, {1.f, 1.f}, kArrow), *s.formationSel, {2.3f, 0.f, 0.f});
    s.formationLock = &Lock(scene, *s.formationSel, p + "FormationLock", {0.f, -0.75f, -0.3f});
    s.formationLock->SetActive(false);
    return s;
}

} // namespace

void BuildFlickConfig(eng::Scene& scene) {
    flick::RegisterFlags();
    auto& cam = flick::MenuCamera(scene);
    cam.Add<eng::AudioSource>();
    flick::Text3D(scene, "Title", "MATCH SET-UP", {0.f, 5.f, 0.f}, 0.8f, Color(1.f, 0.82f, 0.25f));
    auto& config = cam.Add<::flick::ConfigController>();
    for (int t = 0; t < flick::kTeamCount; ++t)
        config.availableTeams.push_back(flick::FlagTexture(t));
    for (int f = 0; f < kits::FlickFormations::formationCount; ++f)
        config.availableFormations.push_back(kits::FlickFormations::Name(f));
    config.availableTimes = {"03 Min", "05 Min", "10 Min"};
    config.availableFields = flick::FieldLooks();
    config.p1TeamCounter = 0;
    config.p2TeamCounter = 1;
    config.timeCounter = 1;

    const Side a = BuildSide(scene, 1, -6.f, config.p1TeamCounter, 0);
    const Side b = BuildSide(scene, 2, 6.f, config.p2TeamCounter, 0);
    config.p1TeamSel.Reset(a.teamSel);
    config.p1FormationSel.Reset(a.formationSel);
    config.p1Team.Reset(a.team);
    config.p1TeamLock.Reset(a.teamLock);
    config.p1FormationLock.Reset(a.formationLock);
    config.p1PowerBar.Reset(a.power);
    config.p1TimeBar.Reset(a.time);
    config.p1AimBar.Reset(a.aim);
    config.p1FormationLabel.Reset(a.label);
    config.p1Heading.Reset(a.heading);
    config.p1TeamName.Reset(a.name);
    config.p2Heading.Reset(b.heading);
    config.p2TeamName.Reset(b.name);
    config.p2TeamSel.Reset(b.teamSel);
    config.p2FormationSel.Reset(b.formationSel);
    config.p2Team.Reset(b.team);
    config.p2TeamLock.Reset(b.teamLock);
    config.p2FormationLock.Reset(b.formationLock);
    config.p2PowerBar.Reset(b.power);
    config.p2TimeBar.Reset(b.time);
    config.p2AimBar.Reset(b.aim);
    config.p2FormationLabel.Reset(b.label);

    // The pitch, in the middle.
    flick::Text3D(scene, "FieldHeading", "PITCH", {0.f, 3.2f, 0.f}, 0.45f);
    auto& icon = scene.Spawn("FieldIcon").At({0.f, 2.f, 0.f}).Scale({2.6f, 1.6f, 1.f});
    icon.Add<eng::MeshRenderer>(eng::PrimitiveType::Quad).material() = config.availableFields[0];
    config.fieldIcon.Reset(&icon);
    flick::Button3D(scene, "Field-TBL", "<", {-1.9f, 0.5f, 0.f}, {1.f, 1.f}, kArrow);
    flick::Button3D(scene, "Field-TBR", ">", {1.9f, 0.5f, 0.f}, {1.f, 1.f}, kArrow);

    // The computer's strength, under the pitch.
    auto& strengthSel = Group(scene, "StrengthSel", {0.f, -1.2f, 0.f});
    Under(flick::Text3D(scene, "StrengthHeading", "COMPUTER", {}, 0.4f), strengthSel, {0.f, 0.75f, 0.f});
    config.strengthLabel.Reset(
        &Under(flick::Text3D(scene, "StrengthLabel", "NORMAL", {}, 0.5f), strengthSel, {}));
    Under(flick::Button3D(scene, "strength-L", "<", {}, {1.f, 1.f}, kArrow), strengthSel, {-2.f, 0.f, 0.f});
    Under(flick::Button3D(scene, "strength-R", ">", {}, {1.f, 1.f}, kArrow), strengthSel, {2.f, 0.f, 0.f});
    config.strengthSel.Reset(&strengthSel);

    auto& timeSel = Group(scene, "TimeSel", {0.f, -3.3f, 0.f});
    Under(flick::Text3D(scene, "TimeHeading", "MATCH LENGTH", {}, 0.4f), timeSel, {0.f, 0.9f, 0.f});
    config.gameTimeLabel.Reset(
        &Under(flick::Text3D(scene, "GameTimeLabel", "05 Min", {}, 0.55f), timeSel, {}));
    Under(flick::Button3D(scene, "durationBtnLeft", "<", {}, {1.f, 1.f}, kArrow), timeSel, {-2.f, 0.f, 0.f});
    Under(flick::Button3D(scene, "durationBtnRight", ">", {}, {1.f, 1.f}, kArrow), timeSel, {2.f, 0.f, 0.f});
    config.timeSel.Reset(&timeSel);

    flick::Button3D(scene, "Btn-Back", "BACK", {-7.5f, -4.7f, 0.f}, {3.f, 1.2f},
                    Color(0.3f, 0.32f, 0.38f, 1.f));
    config.startButton.Reset(&flick::Button3D(scene, "Btn-Start", "START", {7.5f, -4.7f, 0.f}, {3.f, 1.2f},
                                              Color(0.1f, 0.6f, 0.3f, 1.f)));
}

} // namespace scenes
