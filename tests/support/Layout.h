#pragma once
// Screen-layout checks for interface tests: where a widget lands on the screen, whether two
// widgets overlap, whether one lies wholly on the screen. The screen sizes every scene is laid
// out for are listed once here.
#include <algorithm>
#include <string>
#include <vector>

#include "engine_interface/core/Scene.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/ui/Ui.h"

namespace testing_support {

struct ScreenSize {
    int width, height;
    const char* what;
};

// 16:9 at two sizes, the old 4:3 window, a 19.5:9 phone held sideways.
inline const std::vector<ScreenSize>& LayoutScreens() {
    static const std::vector<ScreenSize> sizes{{1280, 720, "1280x720"},
                                               {800, 600, "800x600"},
                                               {1920, 1080, "1920x1080"},
                                               {2340, 1080, "phone 19.5:9"}};
    return sizes;
}

// Phones held upright: 19.5:9 and 16:9.
inline const std::vector<ScreenSize>& UprightScreens() {
    static const std::vector<ScreenSize> sizes{{540, 1170, "upright 540x1170"},
                                               {720, 1280, "upright 720x1280"}};
    return sizes;
}

// The screen rectangle of the active widget `name`; an empty one when there is none.
inline eng::Rect ScreenRectOf(eng::Scene& scene, const std::string& name) {
    eng::GameObject* o = scene.Find(name);
    eng::RectTransform* rt = o ? o->GetComponent<eng::RectTransform>() : nullptr;
    return rt ? rt->ScreenRect() : eng::Rect{};
}

// Overlap by more than a pixel each way (touching edges do not count).
inline bool Overlaps(const eng::Rect& a, const eng::Rect& b) {
    const float x = std::min(a.min.x + a.size.x, b.min.x + b.size.x) - std::max(a.min.x, b.min.x);
    const float y = std::min(a.min.y + a.size.y, b.min.y + b.size.y) - std::max(a.min.y, b.min.y);
    return x > 1.f && y > 1.f;
}

inline bool Inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.min.x + inner.size.x <= outer.min.x + outer.size.x + 0.5f &&
           inner.min.y + inner.size.y <= outer.min.y + outer.size.y + 0.5f;
}

// Texts below `canvas` drawn smaller than `pixels` (their names), and buttons lower than
// `buttonPixels`: what a phone's thumb and eye cannot use.
inline std::vector<std::string> TooSmall(eng::GameObject& canvas, float pixels, float buttonPixels) {
    std::vector<std::string> small;
    auto* c = canvas.GetComponent<eng::Canvas>();
    const float scale = c ? c->ScaleFactor() : 1.f;
    auto visit = [&](auto& self, eng::GameObject& o) -> void {
        if (!o.activeInHierarchy()) return;
        if (auto* t = o.GetComponent<eng::Text>(); t && !t->text.empty()) {
            const auto* rt = o.GetComponent<eng::RectTransform>();
            if (static_cast<float>(t->fontSize) * scale * (rt ? rt->ControlScale() : 1.f) < pixels - 0.5f)
                small.push_back(o.name + " (text)");
        }
        if (o.GetComponent<eng::Button>())
            if (const auto* rt = o.GetComponent<eng::RectTransform>();
                rt && rt->ScreenRect().size.y < buttonPixels - 0.5f)
                small.push_back(o.name + " (button)");
        for (eng::Transform* child : o.transform().children())
            self(self, child->gameObject());
    };
    visit(visit, canvas);
    return small;
}

// Every active button below `root`, with where it is on the screen.
inline std::vector<std::pair<std::string, eng::Rect>> ActiveButtons(eng::GameObject& root) {
    std::vector<std::pair<std::string, eng::Rect>> out;
    auto visit = [&](auto& self, eng::GameObject& o) -> void {
        if (!o.activeInHierarchy()) return;
        if (o.GetComponent<eng::Button>())
            if (const auto* rt = o.GetComponent<eng::RectTransform>())
                out.emplace_back(o.name, rt->ScreenRect());
        for (eng::Transform* child : o.transform().children())
            self(self, child->gameObject());
    };
    visit(visit, root);
    return out;
}

inline eng::Rect WholeScreen() {
    return {{0.f, 0.f},
            {static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())}};
}

} // namespace testing_support
