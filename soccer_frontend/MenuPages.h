#pragma once
// The soccer menu's main screen on a phone held upright: one column at a time (your team, the
// match, the opponent) under a row of tabs, so each keeps a thumb's size on a narrow screen;
// wide, the three stand side by side and the tabs are away. Opens on the match column, where
// Play is.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class GameObject;
class Image;
} // namespace eng

namespace soccer_frontend {

class MenuPages : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> columns; // in the tabs' order
    std::vector<eng::Ref<eng::Image>> tabs;         // the tab buttons' faces, same order
    eng::Ref<eng::GameObject> tabRow;
    int page = 1; // index into columns

    void Show(int index); // a tab's action
    bool upright() const { return m_upright; }

    void Update() override;

private:
    void Apply();
    bool m_upright = false;
    bool m_applied = false;
};

} // namespace soccer_frontend
