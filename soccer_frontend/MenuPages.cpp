#include "soccer_frontend/MenuPages.h"

#include "engine_interface/core/GameObject.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/ui/Ui.h"

namespace soccer_frontend {

namespace {
const eng::Color kTab{0.24f, 0.3f, 0.4f, 1.f}, kTabShown{0.16f, 0.42f, 0.78f, 1.f};
}

void MenuPages::Show(int index) {
    if (index < 0 || index >= static_cast<int>(columns.size())) return;
    page = index;
    Apply();
}

void MenuPages::Update() {
    const bool upright = eng::Screen::height() > eng::Screen::width();
    if (m_applied && upright == m_upright) return;
    m_upright = upright;
    Apply();
}

void MenuPages::Apply() {
    m_applied = true;
    if (tabRow) tabRow->SetActive(m_upright);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const auto& c = columns[static_cast<size_t>(i)];
        if (c) c->SetActive(!m_upright || i == page);
    }
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i)
        if (const auto& t = tabs[static_cast<size_t>(i)]) t->color = i == page ? kTabShown : kTab;
}

} // namespace soccer_frontend
