#pragma once
// The computer cars of "Race" and the panel that shows their brains' training.
#include "scenes/RaceLayout.h"

namespace neural {
class NeuralBrain;
}

namespace scenes::race {

// A computer car's brain as the race trains it (its sizes, training settings and input scaling).
void ConfigureBrain(neural::NeuralBrain& brain);

void BuildAiCars(eng::Scene& s, RaceLayout& layout, const RaceSettings& settings);
void BuildTrainingPanel(eng::Scene& s, RaceLayout& layout);

} // namespace scenes::race
