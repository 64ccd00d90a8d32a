#pragma once
// A car's obstacle sensor and training-data recorder. The sensor is a horizontal fan of rays in
// front of the car; each ray gives 0, or an avoidance factor for an obstacle ("Drel_obstacle")
// that it hits. With recording on, frames in which the driver steers with the A or D key are
// written to the training data file, one line each: the rounded steer angle, then the scan. The
// fan is cast every frame only while recording; a computer driver has it cast as it steers.
//
// The factor 1000 / (d * phi^2) is infinite for a hit straight ahead or at distance 0, and one
// infinite input turns every weight of a network trained on it into NaN; it is capped at
// kMaxAvoidanceFactor, and the brain's reader refuses anything that is not a finite number.
//
// Every line is written whole or not at all, and `writeCount` counts only lines that reached the
// file. A file that cannot be created is told once (and tried again when recording is switched
// off and on); a failed write (a full disk, a file-size limit) is told once, cuts the file back
// to its last whole line and stops the recording for the rest of the run.
#include <string>
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Ref.h"
#include "engine_interface/physics/PhysicsTypes.h"

namespace driving {
class carController;
}

namespace neural {

// The user's data folder for the game ("$XDG_DATA_HOME/pocketarena", else
// "~/.local/share/pocketarena").
std::string UserDataDirectory();
// The training data file a recording writes by default.
std::string DefaultRecordingPath();

class DataRecorder : public eng::Component {
public:
    static constexpr double kMaxAvoidanceFactor = 1000.0; // a hit dead ahead or touching
    static constexpr int kLineLimit = 40000;              // lines are written while the count is at most this

    eng::Ref<eng::GameObject> sensor;  // children: origin, ray emitter, left marker
    float maxSensorRange = 40.f;       // metres
    float sensorRotationAmount = 10.f; // degrees between neighbouring rays
    float dataCaptureFrequency = 2.f;  // frames
    bool writeCheck = false;           // recording
    bool captureZeroes = false;
    std::string writeDirectory = DefaultRecordingPath(); // full path of the file

    float theta = 0.f; // half the fan's width, degrees
    float avgObstacleDensity = 0.f;
    int writeCount = 0;

    int size() const { return m_size; }
    const std::vector<double>& hValues() const { return m_values; }

    const std::vector<double>& StoreCurrentScenario();
    float CalculateAvoidanceFactor(const eng::RaycastHit& hit) const;
    bool WriteCondition() const;
    void WriteDataToFile();
    void OnQuitApplication();
    bool fileOpen() const { return m_fd >= 0; }

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override { OnQuitApplication(); }
    void OnDestroy() override { OnQuitApplication(); }
    ~DataRecorder() override;

private:
    eng::Ref<eng::GameObject> m_origin, m_emitter, m_left;
    eng::Ref<driving::carController> m_car;
    std::vector<double> m_values;
    int m_size = 1;
    bool OpenFile();
    bool WriteLine(); // m_line, whole; false (told, file closed) when the write failed
    void CloseFile();

    int m_fd = -1;             // owned; closed by OnQuitApplication, past the line limit or on a failed write
    bool m_fileDone = false;   // the limit was passed or a write failed: never opened again this run
    bool m_openFailed = false; // told once; tried again when recording is switched off and on
    long long m_bytes = 0;     // bytes of whole lines in the file
    std::string m_line;        // the line being written (kept: no allocation per line)
    eng::LogOnChange m_writingLog; // "writing / Not writing, line : N" once per change
};

} // namespace neural
