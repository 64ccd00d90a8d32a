#pragma once
// The record switch of the player's car (F5), and the lines recorded for the summary of a
// recording run.
#include "driving/Summary.h"
#include "engine_interface/core/Ref.h"

namespace neural {

class DataRecorder;

class RecordToggle : public driving::SummaryWriter {
public:
    eng::Ref<DataRecorder> recorder;
    bool recording = false; // the run was started to record: the summary gives the lines written

    void Update() override;
    void FillSummary(std::map<std::string, std::string>& r) override;
};

} // namespace neural
