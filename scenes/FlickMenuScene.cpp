// "Menu-cx": the flick-soccer main menu, four game modes on 3D buttons, wins and money, and the
// way back to the collection's hub.
#include "engine_interface/audio/Audio.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/physics/Physics.h"
#include "engine_interface/ui/Ui.h"
#include "flick_soccer/MenuController.h"
#include "flick_soccer/ScreensAutoplayer.h"
#include "kits/FreeCoins.h"
#include "scenes/FlickMenus.h"
#include "scenes/FlickScene.h"
#include "scenes/Scenes.h"
#include "shell/HowToPlay.h"

namespace scenes {

void BuildFlickMenu(eng::Scene& scene) {
    using eng::Color;
    using flick::Button3D;
    using flick::Text3D;
    auto& cam = flick::MenuCamera(scene);
    cam.Add<eng::AudioSource>();
    auto& menu = cam.Add<::flick::MenuController>();
    auto& engine = eng::Engine::Current();

    Text3D(scene, "Title", "FLICK SOCCER", {0.f, 4.4f, 0.f}, 1.1f, Color(1.f, 0.82f, 0.25f));
    Text3D(scene, "WinsLabel", "WINS", {-7.5f, 4.6f, 0.f}, 0.45f);
    menu.playerWins.Reset(&Text3D(scene, "PlayerWinsText", "0", {-7.5f, 3.9f, 0.f}, 0.7f));
    // The money display doubles as the coin-pack button.
    const Color blue{0.16f, 0.42f, 0.78f, 1.f}, green{0.1f, 0.55f, 0.3f, 1.f}, grey{0.3f, 0.32f, 0.38f, 1.f};
    auto& money =
        Button3D(scene, "Status_2", "", {7.5f, 4.2f, 0.f}, {3.4f, 1.4f}, Color(0.f, 0.f, 0.f, 0.25f));
    Text3D(scene, "MoneyLabel", "FLICK COINS", {7.5f, 4.6f, -0.6f}, 0.4f);
    menu.playerMoney.Reset(&Text3D(scene, "PlayerMoneyText", "0", {7.5f, 3.9f, -0.6f}, 0.7f));
    if (!engine.HasScene("BuyCoinPack-cx")) money.GetComponent<eng::Collider>()->SetEnabled(false);

    Button3D(scene, "gameMode_1", "VS COMPUTER", {-3.6f, 1.7f, 0.f}, {6.6f, 1.8f}, blue);
    Button3D(scene, "gameMode_2", "TWO PLAYERS", {3.6f, 1.7f, 0.f}, {6.6f, 1.8f}, blue);
    if (engine.HasScene("Tournament-cx"))
        Button3D(scene, "gameMode_3", "TOURNAMENT", {-3.6f, -0.5f, 0.f}, {6.6f, 1.8f}, blue);
    Button3D(scene, "gameMode_4", "PENALTIES", {engine.HasScene("Tournament-cx") ? 3.6f : 0.f, -0.5f, 0.f},
             {6.6f, 1.8f}, blue);
    float x = -6.f;
    if (engine.HasScene("Shop-cx")) {
        Button3D(scene, "Btn-01", "SHOP", {x, -3.2f, 0.f}, {3.6f, 1.4f}, green);
        x += 4.f;
    }
    if (engine.HasScene("BuyCoinPack-cx")) {
        Button3D(scene, "Btn-02", "COIN PACKS", {x, -3.2f, 0.f}, {3.6f, 1.4f}, green);
        x += 4.f;
    }
    auto& bonus =
        Button3D(scene, "FreeCoinsButton", "", {x, -3.2f, 0.f}, {3.6f, 1.4f}, Color(0.85f, 0.6f, 0.1f, 1.f));
    auto& coins = bonus.Add<kits::FreeCoins>();
    coins.label.Reset(&Text3D(scene, "FreeCoinsText", coins.LabelText(), {x, -3.2f, -0.6f}, 0.42f));
    Button3D(scene, "Btn-03", "EXIT", {6.f, -3.2f, 0.f}, {3.6f, 1.4f}, grey);
    menu.exitScene = engine.HasScene("Menu") ? "Menu" : "";

    // Settings and How to play under the buttons (the card waits for the first match to show by
    // itself); Escape goes back to the hub.
    auto& canvas = scene.Spawn("MenuCanvas");
    canvas.Add<eng::RectTransform>();
    canvas.Add<eng::Canvas>().sortingOrder = 10;
    auto& row = canvas.Child("MenuExtras");
    row.Add<eng::RectTransform>().Stretch();
    shell::AddSettingsAndHelp(row, "Menu-cx", {0.f, -318.f});
    if (auto* card = scene.FindObjectOfType<shell::HowToPlayCard>(true)) card->showOnFirstStart = false;

    // With --autoplay one screen autoplayer taps through the screens and stays for the whole run.
    if (flick::Autoplay() && !eng::FindObjectOfType<::flick::ScreensAutoplayer>()) {
        auto& player = scene.Spawn("ScreensAutoplayer");
        player.Add<::flick::ScreensAutoplayer>();
        scene.DontDestroyOnLoad(player);
    }
}

} // namespace scenes
