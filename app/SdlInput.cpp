#include "app/SdlInput.h"

#include <cmath>

#include "engine_interface/ui/Ui.h"

namespace app {

using eng::KeyCode;

namespace {
std::optional<eng::Vector3> g_platformTilt; // set from outside SDL, main thread only
} // namespace

void SdlInput::SetPlatformTilt(const eng::Vector3& tilt) {
    g_platformTilt = tilt;
}

SdlInput::~SdlInput() {
    if (m_accelerometer) SDL_SensorClose(m_accelerometer);
}

// A window of 800 x 600 with a drawable of 1600 x 1200 gives a scale of 2 on both axes. A window
// size of zero falls back to 1 rather than dividing by it.
void SdlInput::SetMetrics(int ww, int wh, int dw, int dh) {
    m_drawableW = dw > 0 ? dw : 1;
    m_drawableH = dh > 0 ? dh : 1;
    m_scaleX = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.f;
    m_scaleY = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.f;
}

void SdlInput::OpenAccelerometer() {
    // On failure m_accelerometer stays null, and BeforeFrame then takes the tilt from the
    // keyboard.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            m_accelerometer = SDL_SensorOpen(i);
            if (m_accelerometer) return;
        }
}

KeyCode SdlInput::MapKey(SDL_Keycode k) {
    // The offset arithmetic here and below needs both SDL's codes and KeyCode's values to run
    // consecutively within each range.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
    switch (k) {
    // SDL numbers keypad 0 after keypad 9, so it can't join the range above.
    case SDLK_KP_0:
        return KeyCode::Keypad0;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::None;
    }
}

eng::Vector3 SdlInput::KeyboardTilt(const eng::InputState& in) {
    float x = (in.GetKey(KeyCode::L) ? 0.5f : 0.f) - (in.GetKey(KeyCode::J) ? 0.5f : 0.f);
    float y = (in.GetKey(KeyCode::I) ? 0.5f : 0.f) - (in.GetKey(KeyCode::K) ? 0.5f : 0.f);
    // z completes a unit vector: L alone gives x 0.5 and z about -0.87. Opposite keys cancel out.
    return {x, y, -std::sqrt(std::max(0.f, 1.f - x * x - y * y))};
}

eng::Vector2 SdlInput::ToScreen(float wx, float wy) const {
    return {wx * m_scaleX, static_cast<float>(m_drawableH) - wy * m_scaleY};
}

int SdlInput::FingerIndex(SDL_FingerID id, bool create) {
    auto it = m_fingers.find(id);
    if (it != m_fingers.end()) return it->second;
    if (!create) return -1;
    // Takes the lowest free id: with 0 and 1 down, lifting 0 lets the next finger have 0 while the
    // other keeps 1.
    int next = 0;
    auto used = [&](int i) {
        for (auto& [f, idx] : m_fingers)
            if (idx == i) return true;
        return false;
    };
    while (used(next))
        ++next;
    m_fingers[id] = next;
    return next;
}

bool SdlInput::Handle(const SDL_Event& e, eng::Engine& engine) {
    eng::InputState& in = engine.input();
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat) break;
        bool down = e.type == SDL_KEYDOWN;
        KeyCode k = MapKey(e.key.keysym.sym);
        if (k != KeyCode::None) in.KeyEvent(k, down);
        if (down && eng::ui::FocusedField(engine.scene())) {
            if (k == KeyCode::Backspace) eng::ui::BackspaceText(engine.scene());
            if (k == KeyCode::Return) eng::ui::FocusedField(engine.scene())->Focus(false);
        }
        break;
    }
    case SDL_TEXTINPUT:
        eng::ui::TypeText(engine.scene(), e.text.text);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break; // fingers are handled as fingers
        in.PointerMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                : e.button.button == SDL_BUTTON_RIGHT  ? 1
                : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                       : -1;
        in.PointerMove(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        if (b >= 0) in.PointerButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        bool began = e.type == SDL_FINGERDOWN, ended = e.type == SDL_FINGERUP;
        int id = FingerIndex(e.tfinger.fingerId, began);
        if (id < 0) break;
        eng::Vector2 p(e.tfinger.x * static_cast<float>(m_drawableW),
                       (1.f - e.tfinger.y) * static_cast<float>(m_drawableH));
        in.TouchEvent(id, p,
                      began   ? eng::TouchPhase::Began
                      : ended ? eng::TouchPhase::Ended
                              : eng::TouchPhase::Moved);
        // The first finger down also acts as the mouse, as on phones.
        if (began && m_pointerFinger < 0) m_pointerFinger = id;
        if (id == m_pointerFinger) {
            in.PointerMove(p);
            if (began) in.PointerButton(0, true);
            if (ended) {
                in.PointerButton(0, false);
                m_pointerFinger = -1;
            }
        }
        if (ended) m_fingers.erase(e.tfinger.fingerId);
        break;
    }
    case SDL_WINDOWEVENT:
        // No key stays held while another window has the keyboard or this one is out of sight:
        // the key's release goes to whatever has the keyboard then, never to the game.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN ||
            e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            in.ReleaseAll();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ++m_focusLosses;
            m_fingers.clear();
            m_pointerFinger = -1;
        }
        break;
    default:
        break;
    }
    return true;
}

void SdlInput::BeforeFrame(eng::Engine& engine) {
    eng::InputState& in = engine.input();
    if (m_accelerometer) {
        float d[3] = {0.f, 0.f, 0.f};
        if (SDL_SensorGetData(m_accelerometer, d, 3) == 0)
            in.SetAcceleration(eng::Vector3(d[0], d[1], d[2]) * (-1.f / SDL_STANDARD_GRAVITY));
    } else if (g_platformTilt) {
        in.SetAcceleration(*g_platformTilt);
    } else {
        // Keys held last frame: the tilt follows a frame behind the key, like a sensor's latency.
        in.SetAcceleration(KeyboardTilt(in));
    }
    bool wantText = eng::ui::FocusedField(engine.scene()) != nullptr;
    if (wantText != m_textInput) {
        if (wantText)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        m_textInput = wantText;
    }
}

} // namespace app
