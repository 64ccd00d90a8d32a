#include "driving/CourseHud.h"

#include <cmath>
#include <string>

#include "driving/CarUserControl.h"
#include "kits/ArcadeCarController.h"

namespace driving {

using namespace eng;

namespace {
constexpr float kMph = 2.23694f; // per m/s

Color Dim(Color c) {
    return Color(c.r * 0.35f, c.g * 0.35f, c.b * 0.35f, 0.55f);
}
} // namespace

void CourseHud::Update() {
    if (!user) return;
    if (car && speedText) {
        const int mph = static_cast<int>(std::lround(std::fabs(car->speed()) * kMph));
        if (mph != m_shownSpeed) {
            speedText->text = std::to_string(mph) + " MPH";
            m_shownSpeed = mph;
        }
    }
    // 0 gas, 1 brake, 2 coasting; nitro adds 4.
    const int pedal = (user->notAccel_Nor_deaccel ? 2 : (user->acclerateBtnClicked ? 0 : 1)) +
                      (user->activateNitroVfx ? 4 : 0);
    if (pedal == m_shownPedal) return;
    m_shownPedal = pedal;
    const int p = pedal & 3;
    if (gas) gas->color = p == 0 ? gasColor : Dim(gasColor);
    if (brake) brake->color = p == 1 ? brakeColor : Dim(brakeColor);
    if (nitro) nitro->color = (pedal & 4) ? Color(0.5f, 0.85f, 1.f, 1.f) : nitroColor;
    if (pedalText) {
        std::string t = p == 0 ? "GAS ON" : (p == 1 ? "BRAKING" : "COASTING");
        if (pedal & 4) t += "  +NITRO";
        pedalText->text = t;
    }
}

} // namespace driving
