// The free-play interface: the play canvases (the on-foot, car and helicopter control sets,
// the get-in button, the wanted stars, the weapon icon, ammunition, money and radio), the gun
// store's counter, the look picker and the pause panel. Every button has a key for desktop play.
#include <array>
#include <memory>

#include "engine_interface/ui/Ui.h"
#include "freeplay/CharacterLooks.h"
#include "freeplay/FireControl.h"
#include "freeplay/FreePlayBehaviror.h"
#include "freeplay/FreePlayHud.h"
#include "freeplay/FreePlayManager.h"
#include "freeplay/GunStore.h"
#include "freeplay/PracticeTarget.h"
#include "freeplay/ShootAiBehaviour.h"
#include "freeplay/WantedLevel.h"
#include "kits/HelicopterController.h"
#include "kits/Joystick.h"
#include "kits/ShooterKit.h"
#include "kits/TouchControl.h"
#include "kits/TouchKey.h"
#include "kits/UprightLayout.h"
#include "scenes/FreePlayScene.h"
#include "scenes/WidgetBuild.h"
#include "shell/BrivoGameManager.h"
#include "shell/HowToPlay.h"
#include "shell/PauseMenu.h"
#include "shell/PrefsKeys.h"
#include "shell/SettingsWidgets.h"
#include "soccer/ButtonKeyBinding.h"

namespace scenes::freeplay_world {

using eng::Color;
using eng::GameObject;
using eng::KeyCode;
using eng::Vector2;

namespace {

// Default background of the buttons, partly see-through so the world stays visible behind the
// controls.
const Color kButton(0.08f, 0.1f, 0.16f, 0.72f);

// The world's buttons: the shared action button with a smaller label, and a key for desktop play.
eng::Button& TapButton(GameObject& parent, const std::string& name, const std::string& label, Vector2 anchor,
                       Vector2 pos, Vector2 size, KeyCode key, std::function<void()> onClick,
                       Color color = kButton, KeyCode alternate = KeyCode::None) {
    eng::Button& b =
        eng::ui::ActionButton(parent, name, label, anchor, pos, size, std::move(onClick), color, 22);
    auto& keys = b.gameObject().Add<soccer::ButtonKeyBinding>();
    keys.key = key;
    keys.alternate = alternate;
    return b;
}

// A button held down like a key (the character and the helicopter read the keyboard).
void HoldButton(GameObject& parent, const std::string& name, const std::string& label, Vector2 anchor,
                Vector2 pos, Vector2 size, KeyCode key) {
    GameObject& o =
        eng::ui::ActionButton(parent, name, label, anchor, pos, size, {}, kButton, 22).gameObject();
    o.Add<eng::PointerEvents>();
    o.Add<kits::TouchKey>().key = key;
}

// Fixes the colour to white; a caller wanting another sets it on the returned text, as the pause
// title does.
eng::Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
                 Vector2 pivot, Vector2 pos, Vector2 size, int fontSize,
                 eng::TextAnchor align = eng::TextAnchor::MiddleLeft) {
    return widgets::PlainText(parent, name, text, anchor, pivot, pos, size, fontSize, Color::White(), align);
}

// The order decides which canvas is drawn over which: 1 for the two play canvases, 2 for the gun
// store, 4 for the look picker and 5 for the pause.
GameObject& NewCanvas(eng::Scene& scene, const std::string& name, int order) {
    GameObject& c = scene.Spawn(name);
    c.Add<eng::RectTransform>();
    c.Add<eng::Canvas>().sortingOrder = order;
    return c;
}

} // namespace

void BuildFreePlayInterface(eng::Scene& scene, FreePlayLayout& layout) {
    freeplay::FreePlayManager& m = *layout.freePlay;
    freeplay::ShootAiBehaviour& shooter = *layout.shooter;
    eng::Ref<freeplay::FreePlayManager> mgr(m);
    eng::Ref<freeplay::ShootAiBehaviour> gun(shooter);
    eng::Ref<freeplay::FreePlayBehaviror> router(
        layout.character->GetComponent<freeplay::FreePlayBehaviror>());

    // ---- Play controls ----
    GameObject& dyn = NewCanvas(scene, "DynamicCanvas", 1);
    m.DynamicCanvas = &dyn;
    kits::Joystick& stick = scene.Spawn("Joystick").Parent(dyn).Add<kits::Joystick>();

    GameObject& foot = dyn.Child("UiCharacterMode");
    foot.Add<eng::RectTransform>().Stretch();
    // The touch size grows each mode's buttons about their corners; the on-foot panel is full (its
    // side steps would meet the run and aim buttons beyond 120 %), and GET IN stands over the
    // helicopter's and the on-foot buttons.
    foot.Add<kits::TouchControl>().maxScale = 1.2f;
    m.UiCharacterMode = &foot;
    const Vector2 br{1.f, 0.f};
    {
        // Fires on the press (J or Left Ctrl too) and on while held with an automatic weapon.
        GameObject& fire = eng::ui::ActionButton(foot, "FireButton", "FIRE", br, {-90.f, 100.f},
                                                 {130.f, 130.f}, {}, Color(0.7f, 0.12f, 0.1f, 0.8f), 22)
                               .gameObject();
        fire.Add<eng::PointerEvents>();
        fire.Add<freeplay::FireControl>().shooter = gun;
    }
    TapButton(
        foot, "AimButton", "AIM", br, {-230.f, 70.f}, {110.f, 90.f}, KeyCode::K,
        [gun] {
            if (gun) gun->aimPlayerWeapon();
        },
        kButton, KeyCode::Mouse1);
    TapButton(foot, "ReloadButton", "RELOAD", br, {-90.f, 240.f}, {120.f, 70.f}, KeyCode::R, [router] {
        if (router) router->reload();
    });
    HoldButton(foot, "JumpButton", "JUMP", br, {-230.f, 180.f}, {110.f, 80.f}, KeyCode::Space);
    HoldButton(foot, "RunButton", "RUN", br, {-350.f, 70.f}, {100.f, 80.f}, KeyCode::LeftShift);
    HoldButton(foot, "StepLeftButton", "< STEP", {0.f, 0.f}, {380.f, 60.f}, {100.f, 70.f}, KeyCode::Q);
    HoldButton(foot, "StepRightButton", "STEP >", {0.f, 0.f}, {490.f, 60.f}, {100.f, 70.f}, KeyCode::E);
    const std::array<std::pair<const char*, const char*>, 4> slots{
        {{"Hands", "HANDS"}, {"Pistol", "PISTOL"}, {"AK", "AK"}, {"rifle", "RIFLE"}}};
    const std::array<KeyCode, 4> slotKeys{KeyCode::Alpha0, KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};
    // Two by two at the right edge above RELOAD, clear of the look picker in the middle.
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string label = slots[i].first;
        const Vector2 at{-185.f + 105.f * static_cast<float>(i % 2),
                         365.f - 55.f * static_cast<float>(i / 2)};
        TapButton(foot, std::string("Weapon") + slots[i].second, slots[i].second, br, at, {98.f, 50.f},
                  slotKeys[i], [gun, label, name = std::string(slots[i].second)] {
                      if (!gun || gun->changeWeapon(label)) return;
                      if (auto* hud = eng::FindObjectOfType<freeplay::FreePlayHud>())
                          hud->Say("NO " + name + " YET: THE GUN STORE SELLS IT");
                  });
    }

    GameObject& car = dyn.Child("UiCarMode");
    car.Add<eng::RectTransform>().Stretch();
    car.Add<kits::TouchControl>();
    // The stick steers.
    HoldButton(car, "GasButton", "GAS", br, {-90.f, 100.f}, {120.f, 120.f}, KeyCode::W);
    HoldButton(car, "BrakeButton", "BRAKE", br, {-230.f, 80.f}, {120.f, 90.f}, KeyCode::S);
    car.Active(false);
    m.UiCarMode = &car;

    GameObject& heli = dyn.Child("UiHelicopterMode");
    heli.Add<eng::RectTransform>().Stretch();
    heli.Add<kits::TouchControl>();
    HoldButton(heli, "LiftUpButton", "UP", br, {-90.f, 220.f}, {110.f, 90.f}, KeyCode::Space);
    HoldButton(heli, "LiftDownButton", "DOWN", br, {-90.f, 110.f}, {110.f, 90.f}, KeyCode::C);
    HoldButton(heli, "YawLeftButton", "TURN <", br, {-330.f, 70.f}, {110.f, 80.f}, KeyCode::Q);
    HoldButton(heli, "YawRightButton", "TURN >", br, {-210.f, 70.f}, {110.f, 80.f}, KeyCode::E);
    heli.Active(false);

    eng::Button& getIn = TapButton(dyn, "GetInButton", "GET IN / OUT", {1.f, 1.f}, {-110.f, -170.f},
                                   {190.f, 64.f}, KeyCode::F, [mgr] {
                                       if (mgr) mgr->actiateDrivingCarMode();
                                   });
    getIn.gameObject().Add<kits::TouchControl>().maxScale = 1.2f;
    m.getInCar = getIn.GetComponent<eng::Image>();

    // ---- Status ----
    GameObject& stat = NewCanvas(scene, "staticCanvas", 1);
    m.staticCanvas = &stat;
    m.typeOfStars = {{"", Color(0.2f, 0.2f, 0.22f, 0.6f)}, {"", Color(1.f, 0.82f, 0.1f, 1.f)}};
    for (int i = 0; i < 5; ++i) {
        eng::Image& star = widgets::PlainImage(stat, "Star" + std::to_string(i), {1.f, 1.f}, {1.f, 1.f},
                                               {-20.f - 44.f * static_cast<float>(4 - i), -18.f},
                                               {36.f, 36.f}, m.typeOfStars[0].color);
        m.stars.emplace_back(&star);
    }
    m.typeOfDefence = {{"", Color(0.45f, 0.45f, 0.5f, 0.8f)},
                       {"", Color(0.3f, 0.6f, 1.f, 0.9f)},
                       {"", Color(1.f, 0.55f, 0.15f, 0.9f)}};
    m.typeOfDefenceIcon = &widgets::PlainImage(stat, "WeaponIcon", {0.f, 1.f}, {0.f, 1.f}, {16.f, -16.f},
                                               {44.f, 44.f}, m.typeOfDefence[0].color);
    auto& hud = stat.Add<freeplay::FreePlayHud>();
    hud.manager = mgr;
    hud.shooter = gun;
    hud.ammoText = &Label(stat, "AmmoText", "", {0.f, 1.f}, {0.f, 1.f}, {76.f, -16.f}, {260.f, 44.f}, 24);
    hud.moneyText = &Label(stat, "MoneyText", "", {0.f, 1.f}, {0.f, 1.f}, {16.f, -62.f}, {220.f, 28.f}, 22);
    hud.modeText = &Label(stat, "ModeText", "", {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -64.f}, {760.f, 30.f}, 18,
                          eng::TextAnchor::MiddleCenter);
    hud.helicopterControls = &heli;
    hud.footControls = &foot;
    hud.getInButton = m.getInCar;
    hud.radioText = &Label(stat, "RadioText", "", {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -24.f}, {140.f, 36.f}, 20,
                           eng::TextAnchor::MiddleCenter);
    // Health, under the money (clear of its letters, above the pause button).
    widgets::PlainImage(stat, "HealthBack", {0.f, 1.f}, {0.f, 1.f}, {16.f, -94.f}, {200.f, 14.f},
                        Color(0.1f, 0.1f, 0.12f, 0.7f));
    eng::Image& healthFill = widgets::PlainImage(stat, "HealthFill", {0.f, 1.f}, {0.f, 1.f}, {18.f, -95.f},
                                                 {196.f, 12.f}, Color(0.85f, 0.2f, 0.2f, 0.95f));
    healthFill.filled = true;
    // The crosshair at the centre of the view, while aiming.
    GameObject& cross = stat.Child("Crosshair");
    widgets::Place(cross, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {40.f, 40.f});
    widgets::PlainImage(cross, "CrossH", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {34.f, 3.f}, Color::White());
    widgets::PlainImage(cross, "CrossV", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {3.f, 34.f}, Color::White());
    cross.SetActive(false);
    hud.crosshair = &cross;
    hud.hitText = &Label(stat, "HitText", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 60.f}, {400.f, 40.f}, 28,
                         eng::TextAnchor::MiddleCenter);
    hud.hitText->color = shell::widgets::kAccent;
    for (GameObject* t : layout.targets)
        hud.targets.emplace_back(t->GetComponent<freeplay::PracticeTarget>());

    TapButton(stat, "RadioPrevButton", "<", {0.5f, 1.f}, {-110.f, -24.f}, {50.f, 40.f}, KeyCode::N, [mgr] {
        if (mgr) mgr->nextMusicRadio("left");
    });
    TapButton(stat, "RadioNextButton", ">", {0.5f, 1.f}, {110.f, -24.f}, {50.f, 40.f}, KeyCode::M, [mgr] {
        if (mgr) mgr->nextMusicRadio("right");
    });
    TapButton(stat, "RadioOffButton", "OFF", {0.5f, 1.f}, {175.f, -24.f}, {60.f, 40.f}, KeyCode::B, [mgr] {
        if (mgr) mgr->pauseMusicRadio();
    });

    // ---- Busted: the arrest's panel over the world for a moment ----
    freeplay::WantedLevel* wanted = layout.manager->GetComponent<freeplay::WantedLevel>();
    if (wanted) {
        wanted->healthFill = &healthFill;
        GameObject& bustedCanvas = NewCanvas(scene, "BustedCanvas", 6); // over the look picker too
        GameObject& bust = bustedCanvas.Child("BustedPanel");
        widgets::Place(bust, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 40.f}, {560.f, 230.f});
        bust.Add<eng::Image>().color = Color(0.05f, 0.05f, 0.1f, 0.85f);
        Label(bust, "BustedTitle", "BUSTED", {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -14.f}, {500.f, 80.f}, 64,
              eng::TextAnchor::MiddleCenter)
            .color = Color(1.f, 0.3f, 0.25f, 1.f);
        wanted->bustedText = &Label(bust, "BustedFine", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -5.f},
                                    {500.f, 40.f}, 26, eng::TextAnchor::MiddleCenter);
        eng::Ref<freeplay::WantedLevel> wantedRef(*wanted);
        TapButton(bust, "BustedOkButton", "OK", {0.5f, 0.f}, {0.f, 45.f}, {160.f, 56.f}, KeyCode::Return,
                  [wantedRef] {
                      if (wantedRef) wantedRef->CloseBustedPanel();
                  });
        bust.SetActive(false);
        wanted->bustedPanel = &bust;
    }

    // ---- The gun store's counter ----
    GameObject& store = NewCanvas(scene, "gunCanvas", 2);
    m.gunCanvas = &store;
    widgets::PlainImage(store, "StorePanel", {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 16.f}, {900.f, 250.f},
                        Color(0.05f, 0.05f, 0.07f, 0.82f));
    Label(store, "StoreTitle", "GUN STORE", {0.5f, 0.f}, {0.5f, 0.5f}, {0.f, 236.f}, {400.f, 40.f}, 32,
          eng::TextAnchor::MiddleCenter);
    auto& counter = store.Add<freeplay::GunStore>();
    counter.shooter = gun;
    counter.manager = mgr;
    counter.statusText = &Label(store, "StoreStatus", "Pick a weapon", {0.5f, 0.f}, {0.5f, 0.5f}, {0.f, 60.f},
                                {700.f, 36.f}, 22, eng::TextAnchor::MiddleCenter);
    counter.moneyText = &Label(store, "StoreMoney", "", {0.5f, 0.f}, {0.5f, 0.5f}, {0.f, 196.f},
                               {400.f, 34.f}, 24, eng::TextAnchor::MiddleCenter);
    eng::Ref<freeplay::GunStore> counterRef(counter);
    const std::array<KeyCode, 3> buyKeys{KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};
    for (size_t i = 0; i < freeplay::kWeaponOffers.size(); ++i) {
        const std::string label(freeplay::kWeaponOffers[i].label);
        eng::Button& buy = TapButton(
            store, "Buy" + label, label + "  $" + std::to_string(freeplay::kWeaponOffers[i].price),
            {0.5f, 0.f}, {-300.f + 200.f * static_cast<float>(i), 130.f}, {180.f, 70.f}, buyKeys[i],
            [counterRef, label] {
                if (counterRef) counterRef->Buy(label);
            },
            Color(0.15f, 0.35f, 0.2f, 0.9f));
        counter.buyButtons.emplace_back(label, eng::Ref<eng::Button>(buy));
    }
    TapButton(
        store, "LeaveButton", "LEAVE", {0.5f, 0.f}, {330.f, 130.f}, {140.f, 70.f}, KeyCode::F,
        [mgr] {
            if (mgr) mgr->leaveGunStore();
        },
        Color(0.45f, 0.12f, 0.1f, 0.9f), KeyCode::Escape);
    store.Active(false);

    // ---- The look picker, over the world as it starts ----
    GameObject& pick = NewCanvas(scene, "LookCanvas", 4);
    widgets::PlainImage(pick, "LookPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {720.f, 240.f},
                        Color(0.04f, 0.05f, 0.09f, 0.85f));
    Label(pick, "LookTitle", "Choose your look", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 80.f}, {500.f, 44.f}, 30,
          eng::TextAnchor::MiddleCenter);
    eng::Ref<GameObject> pickRef(pick);
    eng::Ref<freeplay::CharacterLooks> looksRef(layout.character->GetComponent<freeplay::CharacterLooks>());
    // F1..F3: the digit keys pick weapons.
    const std::array<KeyCode, 3> lookKeys{KeyCode::F1, KeyCode::F2, KeyCode::F3};
    for (int i = 0; i < shell::prefs::kPlayerCharacterLooks; ++i) {
        const freeplay::CharacterLook& look = freeplay::kCharacterLooks[static_cast<size_t>(i)];
        TapButton(
            pick, std::string("Look") + look.name, look.name, {0.5f, 0.5f},
            {-220.f + 220.f * static_cast<float>(i), -20.f}, {190.f, 90.f}, lookKeys[static_cast<size_t>(i)],
            [pickRef, looksRef, i] {
                // The game manager stores the choice; without one (a run started here) the
                // store is written the same way.
                if (shell::BrivoGameManager* gm = shell::BrivoGameManager::instance.Get()) {
                    gm->currentCharacter = i;
                    gm->saveChosenPlayerCharacter();
                } else {
                    shell::prefs::Set(shell::prefs::kChosenPlayerCharacter, i);
                }
                if (looksRef) looksRef->Apply(i);
                if (pickRef) pickRef->SetActive(false);
            },
            Color(look.shirt.r, look.shirt.g, look.shirt.b, 0.95f));
    }

    // ---- Upright (a phone held up): the play canvases keep their buttons' size, and what
    // would meet moves: the side steps above the stick, the radio and the mode line under the
    // get-in button ----
    auto& upright = dyn.Add<kits::UprightLayout>();
    upright.canvases = {eng::Ref<eng::Canvas>(dyn.GetComponent<eng::Canvas>()),
                        eng::Ref<eng::Canvas>(stat.GetComponent<eng::Canvas>())};
    upright.sticks.emplace_back(&stick);
    auto move = [&](const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
        if (GameObject* o = scene.FindIncludingInactive(name))
            if (auto* r = o->GetComponent<eng::RectTransform>()) upright.Add(*r, anchor, pos, size);
    };
    move("StepLeftButton", {0.f, 0.f}, {70.f, 330.f}, {100.f, 70.f});
    move("StepRightButton", {0.f, 0.f}, {180.f, 330.f}, {100.f, 70.f});
    move("RadioPrevButton", {0.5f, 1.f}, {-110.f, -240.f}, {50.f, 40.f});
    move("RadioText", {0.5f, 1.f}, {0.f, -240.f}, {140.f, 36.f});
    move("RadioNextButton", {0.5f, 1.f}, {110.f, -240.f}, {50.f, 40.f});
    move("RadioOffButton", {0.5f, 1.f}, {175.f, -240.f}, {60.f, 40.f});
    move("ModeText", {0.5f, 1.f}, {0.f, -285.f}, {700.f, 30.f});

    // ---- The pause: the shared panel over the engine pause, its button and Escape. The play
    // controls and the look picker are put away while paused (the fire and jump keys press
    // on-screen buttons); in the gun store Escape is the store's Leave key, not a pause ----
    shell::PauseMenuSetup pauseSetup;
    pauseSetup.mode = "FreePlay";
    shell::PauseMenu& pause = shell::BuildPauseMenu(scene, pauseSetup);
    pause.blockers.emplace_back(store);
    shell::AddPauseButton(stat, pause, {0.f, 1.f}, {60.f, -132.f}, {100.f, 44.f}, "PAUSE");
    auto hidden = std::make_shared<std::vector<eng::Ref<GameObject>>>();
    const std::vector<eng::Ref<GameObject>> controls{eng::Ref<GameObject>(dyn), eng::Ref<GameObject>(stat),
                                                     eng::Ref<GameObject>(pick)};
    pause.onPause = [hidden, controls] {
        hidden->clear();
        for (const auto& c : controls)
            if (c && c->activeSelf()) {
                c->SetActive(false);
                hidden->push_back(c);
            }
    };
    pause.onResume = [hidden] {
        for (auto& c : *hidden)
            if (c) c->SetActive(true);
        hidden->clear();
    };
}

} // namespace scenes::freeplay_world
