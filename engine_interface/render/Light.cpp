/*
 * Gives the process-wide ambient colour and shadow distance their starting values.
 */
#include "engine_interface/render/Light.h"

namespace eng {

Color RenderSettings::ambientLight{0.38f, 0.40f, 0.45f, 1.f};
float QualitySettings::shadowDistance = 50.f;

} // namespace eng
