// The flick-soccer shop scenes: the hub "Shop-cx", the item shops "ShopFormation-cx" and
// "ShopTeam-cx", and the coin packs "BuyCoinPack-cx".
#include <cstdio>

#include "engine_interface/audio/Audio.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/render/Renderer.h"
#include "flick_soccer/CoinPackScreen.h"
#include "flick_soccer/Shop.h"
#include "flick_soccer/TeamsManager.h"
#include "kits/CoinPurchases.h"
#include "kits/FlickFormations.h"
#include "scenes/FlickMenus.h"
#include "scenes/FlickScene.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

using eng::Color;
const Color kBlue{0.16f, 0.42f, 0.78f, 1.f};
const Color kGrey{0.3f, 0.32f, 0.38f, 1.f};

eng::GameObject& MoneyText(eng::Scene& scene) {
    flick::Text3D(scene, "MoneyLabel", "FLICK COINS", {7.5f, 4.9f, 0.f}, 0.4f);
    return flick::Text3D(scene, "PlayerMoneyText", "0", {7.5f, 4.2f, 0.f}, 0.7f);
}

struct Item {
    std::string label, picture;
    int index, price;
    std::string figures = ""; // a team's power, time and aim
    int formation = -1;       // a formation's layout drawn on the card
};

void ItemShop(eng::Scene& scene, const char* title, const std::vector<Item>& items, bool formations) {
    auto& cam = flick::MenuCamera(scene);
    cam.Add<eng::AudioSource>();
    auto& shop = cam.Add<::flick::ShopController>();
    shop.unlocksFormations = formations;
    flick::Text3D(scene, "Title", title, {0.f, 4.4f, 0.f}, 0.9f, Color(1.f, 0.82f, 0.25f));
    shop.playerMoney.Reset(&MoneyText(scene));
    const float width = 20.f / static_cast<float>(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const float x = -10.f + width * (static_cast<float>(i) + 0.5f);
        auto& item = flick::Button3D(scene, "shopItem_" + std::to_string(i + 1), "", {x, 0.3f, 0.f},
                                     {width - 0.6f, 5.2f}, kBlue);
        auto& props = item.Add<::flick::ShopItemProperties>();
        props.itemIndex = items[i].index;
        props.itemPrice = items[i].price;
        shop.totalItemsForSale.emplace_back(&item);
        flick::Text3D(scene, "ItemLabel" + std::to_string(i + 1), items[i].label, {x, 1.9f, -0.6f}, 0.55f);
        if (!items[i].picture.empty()) {
            auto& pic = scene.Spawn("ItemPicture" + std::to_string(i + 1))
                            .At({x, 0.3f, -0.5f})
                            .Scale({2.f, 1.4f, 1.f});
            pic.Add<eng::MeshRenderer>(eng::PrimitiveType::Quad).material().mainTexture = items[i].picture;
            pic.Add<::flick::ScaleAnimator>().intensity = 1.08f;
        }
        if (!items[i].figures.empty())
            flick::Text3D(scene, "ItemFigures" + std::to_string(i + 1), items[i].figures, {x, -0.75f, -0.6f},
                          0.3f);
        if (items[i].formation >= 0) {
            // The formation's places, seen from above as on the board (own goal on the left).
            for (int u = 0; u < 5; ++u) {
                const eng::Vector3 p = kits::FlickFormations::Position(items[i].formation, u);
                auto& dot = scene.Spawn("ItemDot" + std::to_string(i + 1) + "-" + std::to_string(u))
                                .At({x + (p.x + 8.f) * 0.16f,
                                     0.3f + (p.y - kits::FlickFormations::fixedYOffset) * 0.16f, -0.6f})
                                .Scale({0.35f, 0.35f, 0.1f});
                dot.Add<eng::MeshRenderer>(eng::PrimitiveType::Sphere, Color(1.f, 1.f, 1.f))
                    .material()
                    .unlit = true;
            }
        }
        const bool owned = ::flick::ShopController::Owned(items[i].index);
        flick::Text3D(scene, "ItemPrice" + std::to_string(i + 1),
                      owned ? "OWNED" : std::to_string(items[i].price), {x, -1.5f, -0.6f}, 0.6f,
                      Color(1.f, 0.82f, 0.25f));
    }
    flick::Button3D(scene, "Btn-Back", "BACK", {-7.5f, -4.7f, 0.f}, {3.f, 1.2f}, kGrey);
    // Shown when an item costs more than the wallet holds, with the way to more coins.
    shop.message.Reset(
        &flick::Text3D(scene, "ShopMessage", "", {0.f, -3.4f, 0.f}, 0.45f, Color(1.f, 0.6f, 0.5f)));
    shop.coinsButton.Reset(&flick::Button3D(scene, "Btn-Coins", "GET COINS", {7.f, -4.7f, 0.f}, {4.f, 1.2f},
                                            Color(0.1f, 0.6f, 0.3f)));
}

} // namespace

// The hub sells nothing itself: its two buttons stand for the item shops, and ShopManager gets
// only the money text.
void BuildFlickShop(eng::Scene& scene) {
    auto& cam = flick::MenuCamera(scene);
    cam.Add<eng::AudioSource>();
    auto& hub = cam.Add<::flick::ShopManager>();
    flick::Text3D(scene, "Title", "SHOP", {0.f, 4.4f, 0.f}, 1.f, Color(1.f, 0.82f, 0.25f));
    hub.playerMoney.Reset(&MoneyText(scene));
    flick::Button3D(scene, "shopItem_1", "FORMATIONS", {-4.f, 0.5f, 0.f}, {7.f, 3.f}, kBlue);
    flick::Button3D(scene, "shopItem_2", "TEAMS", {4.f, 0.5f, 0.f}, {7.f, 3.f}, kBlue);
    flick::Button3D(scene, "Btn-Back", "BACK", {-7.5f, -4.7f, 0.f}, {3.f, 1.2f}, kGrey);
}

void BuildFlickFormationShop(eng::Scene& scene) {
    // The items carry their formation's index, so a purchase can open that formation's lock.
    std::vector<Item> items;
    const int prices[] = {0, 150, 200, 250, 300};
    for (int f = 1; f < kits::FlickFormations::formationCount; ++f)
        items.push_back({kits::FlickFormations::Name(f), "", f, prices[f], "", f});
    ItemShop(scene, "FORMATIONS", items, true);
}

void BuildFlickTeamShop(eng::Scene& scene) {
    flick::RegisterFlags();
    // Team items are numbered from 100 on, apart from the formations' 1 to 4.
    std::vector<Item> items;
    using ::flick::TeamsManager;
    for (int t : TeamsManager::kSoldTeams) {
        const eng::Vector4 v = TeamsManager::getTeamSettings(t);
        char figures[64];
        std::snprintf(figures, sizeof figures, "PWR %d  TIME %d  AIM %d", static_cast<int>(v.x),
                      static_cast<int>(v.y), static_cast<int>(v.z));
        items.push_back({TeamsManager::Name(t), flick::FlagTexture(t), TeamsManager::kTeamItemBase + t,
                         TeamsManager::kTeamPrice, figures});
    }
    ItemShop(scene, "TEAMS", items, false);
}

void BuildFlickCoinPacks(eng::Scene& scene) {
    auto& cam = flick::MenuCamera(scene);
    cam.Add<eng::AudioSource>();
    auto& screen = cam.Add<::flick::CoinPackScreen>();
    flick::Text3D(scene, "Title", "COIN PACKS", {0.f, 4.4f, 0.f}, 0.9f, Color(1.f, 0.82f, 0.25f));
    const auto& packs = kits::CoinPacks();
    for (size_t i = 0; i < packs.size(); ++i) {
        // A fixed step puts three packs at -6.5, 0 and 6.5. Unlike the item shops, the row does
        // not shrink to fit more packs.
        const float x = -6.5f + 6.5f * static_cast<float>(i);
        flick::Button3D(scene, "coinPack_" + std::to_string(i + 1), "", {x, 0.8f, 0.f}, {5.6f, 4.f}, kBlue);
        flick::Text3D(scene, "PackCoins" + std::to_string(i + 1), std::to_string(packs[i].coins) + " COINS",
                      {x, 1.6f, -0.6f}, 0.6f);
        flick::Text3D(scene, "PackPrice" + std::to_string(i + 1), packs[i].price, {x, 0.f, -0.6f}, 0.6f,
                      Color(1.f, 0.82f, 0.25f));
    }
    // The text object is made even when purchases are available, just empty, so the screen has a
    // message to refer to in both cases.
    screen.message.Reset(&flick::Text3D(
        scene, "PurchaseMessage",
        kits::CoinPurchases::Current().Available() ? "" : "PURCHASES ARE NOT AVAILABLE IN THIS VERSION",
        {0.f, -2.6f, 0.f}, 0.45f, Color(1.f, 0.6f, 0.5f)));
    flick::Button3D(scene, "Btn-Back", "BACK", {-7.5f, -4.7f, 0.f}, {3.f, 1.2f}, kGrey);
}

} // namespace scenes
