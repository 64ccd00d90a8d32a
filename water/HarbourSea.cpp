#include "water/HarbourSea.h"

#include "engine_interface/input/Input.h"

namespace water {

void HarbourSea::Start() {
    // The surface starts with the calm trains of the scene; a rough start fades in.
    m_rough = false;
    if (startRough) SetRough(true);
    ShowLabel();
}

void HarbourSea::SetRough(bool makeRough) {
    if (makeRough == m_rough) return;
    m_rough = makeRough;
    if (surface) surface->SetTrains(m_rough ? rough : calm);
    ShowLabel();
}

void HarbourSea::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::R)) Toggle();
}

void HarbourSea::ShowLabel() {
    if (label) label->text = m_rough ? "Sea: rough (R)" : "Sea: calm (R)";
}

} // namespace water
