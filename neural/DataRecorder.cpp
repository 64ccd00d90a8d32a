/*
 * Scans a fan of rays on every Update, turns obstacle hits into avoidance factors and, while
 * writeCheck is on, appends the frames that qualify to a text file. Awake has to run first: it
 * finds the sensor's children and fixes the fan's width and the number of values. The writer
 * prints whatever the last scan stored, so Update scans before it writes. The file is opened on
 * the first write attempt and closed past the line limit or by OnQuitApplication.
 */
#include "neural/DataRecorder.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "driving/carController.h"
#include "engine_interface/core/Engine.h"
#include "engine_interface/core/Log.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/core/Transform.h"
#include "engine_interface/input/Input.h"
#include "engine_interface/physics/Physics.h"

namespace neural {

using namespace eng;

// A relative XDG_DATA_HOME is ignored, as the XDG rules ask. With HOME unset or empty as well, the
// path starts at the current directory.
std::string UserDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/pocketarena";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/.local/share/pocketarena";
}

std::string DefaultRecordingPath() {
    return UserDataDirectory() + "/Drel_trainingData/TrainingData.txt";
}

// Closing twice does no harm, since OnQuitApplication clears m_file after the first close.
DataRecorder::~DataRecorder() {
    OnQuitApplication();
}

void DataRecorder::Awake() {
    m_car = Ref<driving::carController>(GetComponent<driving::carController>());
    // With fewer than three children the three references stay empty, and StoreCurrentScenario
    // returns before casting a ray.
    if (sensor && sensor->transform().childCount() >= 3) {
        Transform& s = sensor->transform();
        m_origin = Ref<GameObject>(&s.GetChild(0)->gameObject());
        m_emitter = Ref<GameObject>(&s.GetChild(1)->gameObject());
        m_left = Ref<GameObject>(&s.GetChild(2)->gameObject());
        Vector3 toLeft = m_left->transform().position() - m_origin->transform().position();
        Vector3 fwd = m_origin->transform().forward();
        theta = SqrMagnitude(toLeft) > 0.f && SqrMagnitude(fwd) > 0.f ? Angle(fwd, toLeft) : 0.f;
    }
    // One value per ray, fraction dropped: theta 47 and a step of 10 give 94 / 10 + 1 = 10.4, so
    // 10 values for the rays at 0, 10, ... 90 degrees.
    m_size = sensorRotationAmount > 0.f ? static_cast<int>((2.f * theta) / sensorRotationAmount + 1.f) : 1;
    if (m_size < 1) m_size = 1;
    m_values.assign(static_cast<size_t>(m_size), 0.0);
}

const std::vector<double>& DataRecorder::StoreCurrentScenario() {
    avgObstacleDensity = 0.f;
    if (!m_emitter || !m_left || !m_origin) return m_values;
    Transform& e = m_emitter->transform();
    // The loop below leaves the emitter turned, so each scan must aim it back at the left marker;
    // otherwise it would start where the last one ended.
    e.LookAt(m_left->transform().position(), vec::up);
    if (2.f * theta > 0.f && sensorRotationAmount > 0.f) {
        float sum = 0.f;
        size_t i = 0;
        do {
            double value = 0.0;
            RaycastHit hit;
            if (Physics::Raycast(e.position(), e.forward(), hit, maxSensorRange)) {
                GameObject* o = hit.gameObject();
                if (o && o->CompareTag("Drel_obstacle")) value = CalculateAvoidanceFactor(hit);
            }
            // The step is a public field and may shrink after Awake, giving more rays than values;
            // the extra ones still count in the density.
            if (i < m_values.size()) m_values[i] = value;
            avgObstacleDensity += static_cast<float>(std::fabs(value));
            e.Rotate(vec::up, sensorRotationAmount, Space::Self);
            sum += sensorRotationAmount;
            ++i;
        } while (sum < 2.f * theta);
    }
    avgObstacleDensity /= static_cast<float>(m_size);
    return m_values;
}

// Nearer and more central hits score higher: d = 10 and phi = 5 give 1000 / 250 = 4. Squaring phi
// drops its sign, so left and right score alike.
float DataRecorder::CalculateAvoidanceFactor(const RaycastHit& hit) const {
    if (!m_origin) return 0.f;
    const Transform& o = m_origin->transform();
    Vector3 to = hit.point - o.position();
    double d = Magnitude(to);
    double phi = SignedAngle(o.forward(), to, o.up());
    double divisor = d * phi * phi;
    double factor = divisor > 0.0 ? 1000.0 / divisor : kMaxAvoidanceFactor;
    // Written as a negated "less than" so that NaN, which fails every comparison, is capped too.
    if (!(factor < kMaxAvoidanceFactor)) factor = kMaxAvoidanceFactor;
    return static_cast<float>(factor);
}

bool DataRecorder::WriteCondition() const {
    if (!m_car) return false;
    float s = Round(m_car->steerAngle);
    return s != 0.f && (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::D));
}

void DataRecorder::WriteDataToFile() {
    if (!m_file && !m_fileDone) {
        std::error_code ec;
        std::filesystem::path p(writeDirectory);
        // The error code only keeps this call from throwing; if the folder is missing, fopen fails
        // next and that is logged.
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
        m_file = std::fopen(writeDirectory.c_str(), "wb");
        if (!m_file) {
            Log("DataRecorder: cannot create " + writeDirectory + ": " + std::strerror(errno));
            return;
        }
    }
    const long frame = static_cast<long>(Time::frameCount());
    const long every = static_cast<long>(dataCaptureFrequency);
    // The frequency is cut to a whole number: 2.9 captures every 2nd frame, and anything below 1
    // gives 0, which captures none and must not reach the modulo.
    const bool due = every > 0 && frame % every == 0;
    if (m_file && writeCount <= kLineLimit && due && m_car && m_car->currSpeed > 40.f) {
        if (isActiveAndEnabled() && (WriteCondition() || captureZeroes)) {
            std::fprintf(m_file, "%d", static_cast<int>(Round(m_car->steerAngle)));
            // 17 significant digits let each double be read back exactly.
            for (double v : m_values)
                std::fprintf(m_file, ",%.17g", v);
            std::fputc('\n', m_file);
            ++writeCount;
            Log("writing, line : " + std::to_string(writeCount));
        }
    } else {
        Log("Not writing, line : " + std::to_string(writeCount));
    }
    // The count may reach 40001 before the file closes, as a line is still written at 40000.
    // m_fileDone then stops the next call from reopening with "wb", which would empty the finished
    // file.
    if (writeCount > kLineLimit && m_file) {
        std::fclose(m_file);
        m_file = nullptr;
        m_fileDone = true;
    }
}

void DataRecorder::OnQuitApplication() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

void DataRecorder::Update() {
    // Runs with recording off too, so hValues() stays current for other readers.
    StoreCurrentScenario();
    if (writeCheck) WriteDataToFile();
}

} // namespace neural
