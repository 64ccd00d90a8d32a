/*
 * Passes the scene name to the scene manager unchanged.
 */
#include "shell/LoadScene.h"

#include "engine_interface/core/Engine.h"

namespace shell {

void LoadScene::LoadSceneName(const std::string& sceneName) {
    eng::SceneManager::LoadScene(sceneName);
}

} // namespace shell
