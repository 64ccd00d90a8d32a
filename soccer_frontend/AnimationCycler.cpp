/*
 * Steps a board's direction pattern: Start finds the board on the same object, and each
 * AnimationEnded call advances its enum value and rewrites the label.
 */
#include "soccer_frontend/AnimationCycler.h"

#include "soccer_frontend/RotatingBillboardScript.h"

namespace soccer_frontend {

void AnimationCycler::Start() {
    billboard.Reset(GetComponent<RotatingBillboardScript>());
    ShowLabel();
}

void AnimationCycler::AnimationEnded() {
    if (!billboard) return;
    int next = static_cast<int>(billboard->OperationDirection) + 1;
    // Going past OutsideIn wraps to AllAtOnce, which relies on these being the last and first enum
    // values.
    if (next > static_cast<int>(OperationDirection::OutsideIn))
        next = static_cast<int>(OperationDirection::AllAtOnce);
    billboard->OperationDirection = static_cast<OperationDirection>(next);
    ShowLabel();
}

void AnimationCycler::ShowLabel() {
    if (!billboard || !OperationDirectionLabel) return;
    OperationDirectionLabel->text = Describe(billboard->OperationDirection);
}

} // namespace soccer_frontend
