#include "kits/AdsManager.h"

#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/ui/Ui.h"
#include "kits/UprightLayout.h"

namespace kits {

using namespace eng;

void AdsManager::Start() {
    if (showBannerOnStart) ShowBanner();
}

bool AdsManager::bannerVisible() const {
    return m_banner && m_banner->activeSelf();
}

void AdsManager::ShowBanner() {
    // Leaving early keeps m_shown a count of changes: show, show, hide, show gives 2.
    if (bannerVisible()) return;
    if (!m_banner) BuildBanner();
    m_banner->SetActive(true);
    ++m_shown;
    Log("Banner shown: " + bannerUnitId);
}

void AdsManager::HideBanner() {
    if (!bannerVisible()) return;
    m_banner->SetActive(false);
}

void AdsManager::BuildBanner() {
    GameObject& canvasObj = gameObject().Child("AdsBanner");
    canvasObj.Add<RectTransform>();
    canvasObj.Add<Canvas>().sortingOrder = kSortingOrder;

    GameObject& strip = canvasObj.Child("Banner");
    strip.Add<RectTransform>().Anchor({0.5f, 0.f}).Pivot({0.5f, 0.f}).Pos({0.f, 0.f}).Size(bannerSize);
    strip.Add<Image>().color = bannerColor;
    Button& open = strip.Add<Button>();
    std::string url = houseUrl;
    open.interactable = !url.empty();

    GameObject& label = strip.Child("BannerText");
    label.Add<RectTransform>().Stretch().Size({-96.f, 0.f}).Pos({-40.f, 0.f});
    Text& text = label.Add<Text>();
    // A link the platform cannot open says so on the banner itself.
    open.AddListener([url, shown = Ref<Text>(text)] {
        if (!Application::OpenURL(url) && shown) shown->text = kLinkFailedText;
    });
    text.text = houseText;
    text.fontSize = 26;
    text.color = Color(0.1f, 0.1f, 0.15f, 1.f);
    text.raycastTarget = false;

    GameObject& close = strip.Child("CloseBannerButton");
    close.Add<RectTransform>().Anchor({1.f, 0.5f}).Pivot({1.f, 0.5f}).Pos({-12.f, 0.f}).Size({56.f, 56.f});
    close.Add<Image>().color = Color(0.2f, 0.2f, 0.25f, 1.f);
    Ref<AdsManager> self(this);
    close.Add<Button>().AddListener([self] {
        if (!self) return;
        self->HideBanner();
    });
    GameObject& x = close.Child("CloseBannerText");
    x.Add<RectTransform>().Stretch();
    Text& xText = x.Add<Text>();
    xText.text.assign(1, 'X'); // (a one-letter literal trips a false GCC 12 -Wrestrict warning)
    xText.fontSize = 30;
    xText.raycastTarget = false;

    // Held upright the strip spans the screen at a readable size (64 px tall on a 540 px wide phone, its text
    // in two lines).
    auto& upright = canvasObj.Add<UprightLayout>();
    upright.uprightReference = {540.f, 1040.f};
    upright.canvases.emplace_back(canvasObj.GetComponent<Canvas>());
    upright.Add(*strip.GetComponent<RectTransform>(), {{0.5f, 0.f}, {0.f, 0.f}, {530.f, 64.f}, {0.5f, 0.f}});
    upright.Add(*close.GetComponent<RectTransform>(), {{1.f, 0.5f}, {-6.f, 0.f}, {50.f, 50.f}, {1.f, 0.5f}});
    upright.Add(*label.GetComponent<RectTransform>(),
                {{0.5f, 0.5f}, {-28.f, 0.f}, {460.f, 62.f}, {0.5f, 0.5f}, 24});
    m_banner = Ref<GameObject>(canvasObj);
}

} // namespace kits
