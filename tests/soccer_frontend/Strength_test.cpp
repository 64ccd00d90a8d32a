// The computer side's strength: chosen in the soccer menu, stored, read by the next match (and
// named in its summary); a stored value out of range reads as the first entry, as every stored
// index does.
#include <gtest/gtest.h>

#include "engine_interface/prefs/PlayerPrefs.h"
#include "engine_interface/ui/Ui.h"
#include "scenes/Scenes.h"
#include "shell/PrefsKeys.h"
#include "soccer/InGameState_Script.h"
#include "soccer/MatchStats.h"
#include "soccer_frontend/StrengthChoice.h"
#include "tests/support/SceneFixture.h"

using testing_support::SceneFixture;
namespace prefs = shell::prefs;

TEST(Strength, TheMenuStoresTheChoiceAndTheNextMatchPlaysIt) {
    SceneFixture f;
    scenes::RegisterAll(f.engine());
    ASSERT_TRUE(f.engine().LoadSceneNow("SoccerMenu"));
    f.Step();
    auto* choice = f.scene().FindObjectOfType<soccer_frontend::StrengthChoice>();
    ASSERT_TRUE(choice && choice->label);
    EXPECT_EQ(choice->label->text, "Computer: Normal");
    f.scene().Find("StrengthRight")->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(choice->label->text, "Computer: Hard");
    f.scene().Find("StrengthRight")->GetComponent<eng::Button>()->Click();
    EXPECT_EQ(choice->label->text, "Computer: Easy") << "it wraps round";
    EXPECT_EQ(prefs::Get(prefs::kSoccerStrength), 0);

    ASSERT_TRUE(f.engine().LoadSceneNow("Match"));
    f.Step(2);
    auto* flow = f.scene().FindObjectOfType<soccer::InGameState_Script>();
    ASSERT_TRUE(flow);
    EXPECT_EQ(flow->strength, soccer::Strength::Easy);
    auto* stats = f.scene().FindObjectOfType<soccer::MatchStats>();
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->Entries().at("strength"), "\"easy\"");

    prefs::Set(prefs::kSoccerStrength, 7); // a hand-edited store
    ASSERT_TRUE(f.engine().LoadSceneNow("Match"));
    f.Step(2);
    EXPECT_EQ(f.scene().FindObjectOfType<soccer::InGameState_Script>()->strength, soccer::Strength::Easy)
        << "as every stored index out of range: the first entry";
}
