#pragma once
// Rows of turning advertisement prisms along the west touch line of the 11-a-side pitch, each
// with its own pattern and a small label naming it. The match and the training pitch call it.
#include "engine_interface/core/Scene.h"

namespace scenes {

void AddStadiumBillboards(eng::Scene& scene);

} // namespace scenes
