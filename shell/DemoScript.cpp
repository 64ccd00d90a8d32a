/*
 * Passes the configured scene and colour to ScreenFade on request.
 */
#include "shell/DemoScript.h"

#include "kits/ScreenFade.h"

namespace shell {

void DemoScript::GoFade() {
    kits::ScreenFade::Fade(scene, loadToColor, kFadeSpeed);
}

} // namespace shell
