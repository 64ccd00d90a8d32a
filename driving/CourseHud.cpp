#include "driving/CourseHud.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "driving/CarUserControl.h"
#include "driving/CourseReport.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"
#include "kits/ArcadeCarController.h"

namespace driving {

using namespace eng;

namespace {
constexpr float kMph = 2.23694f; // per m/s

Color Dim(Color c) {
    return Color(c.r * 0.35f, c.g * 0.35f, c.b * 0.35f, 0.55f);
}
} // namespace

void CourseHud::ShowNext() {
    if (!nextText || course.empty()) return;
    int next = 0; // the way-point after the last one passed
    if (user->lastWayPointPosition && user->lastWayPointPosition->name != "startPosition")
        next = std::atoi(user->lastWayPointPosition->name.c_str());
    int side = 0;
    if (next >= 0 && next < static_cast<int>(course.size()) && course[static_cast<size_t>(next)]) {
        const Transform& t = user->transform();
        Vector3 to = course[static_cast<size_t>(next)]->transform().position() - t.position();
        to.y = 0.f;
        const float angle = SignedAngle(Vector3(t.forward().x, 0.f, t.forward().z), to, vec::up);
        side = angle > 35.f ? 1 : (angle < -35.f ? -1 : 0);
        // Behind the car either way round is as good: the sign keeps its side rather than
        // flipping between << and >> as the car wobbles.
        if (std::fabs(angle) > 150.f && (m_shownSide == 1 || m_shownSide == -1)) side = m_shownSide;
    }
    if (Time::paused()) side = 0; // the pause panel's title sits where the sign does
    if (side == m_shownSide) return;
    m_shownSide = side;
    nextText->text = side > 0 ? "NEXT >>" : (side < 0 ? "<< NEXT" : "");
}

void CourseHud::Update() {
    if (!user) return;
    ShowNext();
    if (car && speedText) {
        const int mph = static_cast<int>(std::lround(std::fabs(car->speed()) * kMph));
        if (mph != m_shownSpeed) {
            speedText->text = std::to_string(mph) + " MPH";
            m_shownSpeed = mph;
        }
    }
    // 0 gas, 1 brake, 2 coasting, 3 the brake backing the car up (at a stop the brake pedal
    // reverses: said, or a player who left BRAKE on sees the car roll back for no reason); nitro
    // adds 4.
    int state = user->notAccel_Nor_deaccel ? 2 : (user->acclerateBtnClicked ? 0 : 1);
    if (state == 1 && car && car->speed() < -0.5f) state = 3;
    const bool over = report && report->finished;
    const int pedal =
        state + (user->activateNitroVfx ? 4 : 0) + (user->waitingForGas() ? 8 : 0) + (over ? 16 : 0);
    if (pedal == m_shownPedal) return;
    m_shownPedal = pedal;
    const int p = pedal & 3;
    if (gas) gas->color = p == 0 ? gasColor : Dim(gasColor);
    if (brake) brake->color = p == 1 || p == 3 ? brakeColor : Dim(brakeColor);
    if (nitro) nitro->color = (pedal & 4) ? Color(0.5f, 0.85f, 1.f, 1.f) : nitroColor;
    if (pedalText) {
        const char* names[] = {"GAS ON", "BRAKING", "COASTING", "REVERSING (W: GAS)"};
        std::string t = names[p];
        if (pedal & 8) t = "PRESS GAS (W) TO GO"; // brought back: it stands until its driver goes
        if (pedal & 4) t += "  +NITRO";
        if (pedal & 16) t = "FINISHED"; // the run is over: no call for GAS
        pedalText->text = t;
    }
}

} // namespace driving
