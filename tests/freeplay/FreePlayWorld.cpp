#include "tests/freeplay/FreePlayWorld.h"

#include <gtest/gtest.h>

#include "engine_interface/core/Engine.h"
#include "engine_interface/prefs/PlayerPrefs.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"

namespace freeplay_tests {

FreePlayWorld::FreePlayWorld(bool autoplay, unsigned seed, bool firstStart, const std::string& prefsPath)
    : fixture(1.f / 60.f, seed) {
    if (!prefsPath.empty()) eng::PlayerPrefs::Install(eng::PrefsStore::OpenFile(prefsPath));
    fixture.engine().settings().autoplay = autoplay;
    if (!firstStart) eng::PlayerPrefs::SetInt(shell::prefs::HowToPlaySeenKey("FreePlay"), 1);
    scenes::RegisterAll(fixture.engine());
    EXPECT_TRUE(fixture.engine().LoadSceneNow("FreePlay"));
    fixture.Step(); // everything started
    Rebind();
}

void FreePlayWorld::Rebind() {
    manager = eng::FindObjectOfType<freeplay::FreePlayManager>();
    router = eng::FindObjectOfType<freeplay::FreePlayBehaviror>();
    shooter = eng::FindObjectOfType<freeplay::ShootAiBehaviour>();
    character = router ? &router->gameObject() : nullptr;
    if (!manager || !router || !shooter)
        ADD_FAILURE() << "the free-play scene lacks its manager or character";
}

eng::GameObject* FreePlayWorld::Object(const std::string& name) {
    return fixture.scene().FindIncludingInactive(name);
}

} // namespace freeplay_tests
