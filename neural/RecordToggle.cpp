#include "neural/RecordToggle.h"

#include "engine_interface/core/Log.h"
#include "engine_interface/input/Input.h"
#include "neural/DataRecorder.h"

namespace neural {

using namespace eng;

void RecordToggle::Update() {
    if (!recorder || !Input::GetKeyDown(KeyCode::F5)) return;
    recorder->writeCheck = !recorder->writeCheck;
    Log(recorder->writeCheck ? "Recording to " + recorder->writeDirectory : "Recording off");
}

void RecordToggle::FillSummary(std::map<std::string, std::string>& r) {
    if (recording) r["recorded_lines"] = std::to_string(recorder ? recorder->writeCount : 0);
}

} // namespace neural
