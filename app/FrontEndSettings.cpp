// The front end's side of the player's settings: the mixer and the frame pacing follow them from
// the moment the engine is attached, and a window on a display opens at its remembered size and
// full-screen state and remembers what the player changes.
#include <SDL.h>

#include "app/FrontEnd.h"
#include "shell/GameSettings.h"
#include "shell/PrefsKeys.h"

namespace app {

void FrontEnd::AdoptSettings() {
    shell::SettingsSystem* s = shell::SettingsSystem::Of(*m_engine);
    if (!s) return;
    s->live = true;
    s->Apply();
    if (!m_remembersWindow || !m_window.sdl()) return;
    const shell::GameSettings& g = s->current;
    if (g.windowWidth > 0 && g.windowHeight > 0)
        SDL_SetWindowSize(m_window.sdl(), g.windowWidth, g.windowHeight);
    m_fullScreen = false;
    FollowSettings();
}

void FrontEnd::FollowSettings() {
    if (!m_engine || !m_remembersWindow || !m_window.sdl()) return;
    shell::SettingsSystem* s = shell::SettingsSystem::Of(*m_engine);
    if (!s) return;
    shell::GameSettings& g = s->current;
    if (g.fullScreen != m_fullScreen) {
        SDL_SetWindowFullscreen(m_window.sdl(), g.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        m_fullScreen = g.fullScreen;
        if (g.fullScreen != (shell::prefs::Get(shell::prefs::kFullScreen.key) != 0))
            shell::prefs::Set(shell::prefs::kFullScreen.key, g.fullScreen ? 1 : 0);
    }
    if (m_fullScreen) return; // the windowed size is what is remembered
    int w = 0, h = 0;
    m_window.WindowSize(w, h);
    if (w < shell::prefs::kWindowWidth.min || h < shell::prefs::kWindowHeight.min) return; // minimised
    if (w == g.windowWidth && h == g.windowHeight) return;
    g.windowWidth = w;
    g.windowHeight = h;
    shell::prefs::Set(shell::prefs::kWindowWidth.key, w);
    shell::prefs::Set(shell::prefs::kWindowHeight.key, h);
}

} // namespace app
