#pragma once
// Escape pauses and resumes the flick match (not while the settings or the card are open: there it
// closes them), and the match holds still while the first-start card is read.
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"
#include "kits/FlickGameController.h"

namespace flick {

class FlickOverlayKeys : public eng::Component {
public:
    eng::Ref<kits::FlickGameController> flow;

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool m_holding = false;
    bool m_overlayWasOpen = false;
    float m_saved = 1.f;
};

} // namespace flick
