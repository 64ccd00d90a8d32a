#pragma once
// The advert banner of a scene, on the scene object named "AdsManager". We carry no advertising
// SDK: the banner is our own house banner (a strip of interface image along the bottom edge with
// a message, opening a store link when tapped, and a close button). The unit identifiers are kept
// as settings so a real network can be put behind the same operation later; today they only name
// the placement in the log.
#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Math.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class GameObject;
}

namespace kits {

class AdsManager : public eng::Component {
public:
    static constexpr const char* kObjectName = "AdsManager";
    static constexpr int kSortingOrder = 500; // above the scene's menus, below a screen fade
    static constexpr const char* kLinkFailedText = "Could not open the link";

    // Settings.
    std::string appId = "pocketarena-house";                 // advert account of the app
    std::string bannerUnitId = "pocketarena-house-banner-1"; // the bottom banner placement
    std::string houseText = "More games from Pocket Arena - tap to see them";
    std::string houseUrl = "market://details?id=com.pocketarena.arcadepack"; // empty: not tappable
    eng::Vector2 bannerSize{720.f, 72.f}; // reference pixels, centred on the bottom edge
    eng::Color bannerColor{0.95f, 0.75f, 0.15f, 1.f};
    bool showBannerOnStart = false;

    void Start() override;

    // Shows the banner (built on first use); showing it again while visible changes nothing.
    void ShowBanner();
    void HideBanner();
    bool bannerVisible() const;
    int bannersShown() const { return m_shown; } // times the banner went from hidden to shown

    eng::GameObject* banner() const { return m_banner.Get(); }

private:
    void BuildBanner();

    eng::Ref<eng::GameObject> m_banner; // the banner's canvas, a child of this object
    int m_shown = 0;
};

} // namespace kits
