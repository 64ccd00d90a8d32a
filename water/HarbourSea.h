#pragma once
// The harbour's calm/rough sea switch: two sets of wave trains for the scene's wave surface;
// Toggle (the R key or the sea button) swaps them, and the surface fades from one to the other.
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"
#include "kits/WaveSurface.h"

namespace water {

class HarbourSea : public eng::Component {
public:
    std::vector<kits::WaveTrain> calm;  // scene: the trains of a calm day
    std::vector<kits::WaveTrain> rough; // scene: the trains of a rough one
    bool startRough = false;
    eng::Ref<kits::WaveSurface> surface; // scene: the water
    eng::Ref<eng::Text> label;           // the sea button's text, kept naming the sea shown

    bool isRough() const { return m_rough; }
    void SetRough(bool makeRough);
    void Toggle() { SetRough(!m_rough); }

    void Start() override;
    void Update() override; // the R key

private:
    void ShowLabel();
    bool m_rough = false;
};

} // namespace water
