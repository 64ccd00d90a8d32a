#pragma once
// The computer cars of "Race" and the panel that shows their brains' training.
#include "scenes/RaceLayout.h"

namespace scenes::race {

void BuildAiCars(eng::Scene& s, RaceLayout& layout, const RaceSettings& settings);
void BuildTrainingPanel(eng::Scene& s, RaceLayout& layout);

} // namespace scenes::race
