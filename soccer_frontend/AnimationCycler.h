#pragma once
// Moves a rotating board on to the next pattern after every completed turn (AllAtOnce after
// OutsideIn) and shows the pattern's name on its label.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/ui/Ui.h"

namespace soccer_frontend {

class RotatingBillboardScript;

class AnimationCycler : public eng::Component {
public:
    eng::Ref<eng::TextMesh> OperationDirectionLabel; // scene, optional
    eng::Ref<RotatingBillboardScript> billboard;     // found on the same object before the first frame

    void Start() override;
    // The board finished a turn.
    void AnimationEnded();

private:
    void ShowLabel();
};

} // namespace soccer_frontend
