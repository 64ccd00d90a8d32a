#pragma once
// The achievements panel: one row per counter, "<stored>/<goal>", shown only once something has
// stored the counter (a row whose key is absent keeps whatever its text held).
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class Text;
}

namespace shell {

class AcheivementsManager : public eng::Component {
public:
    eng::Ref<eng::Text> moneySpent;     // "moneySpent" of 500
    eng::Ref<eng::Text> fight;          // "fight" of 10
    eng::Ref<eng::Text> fightWon;       // "wins" of 10
    eng::Ref<eng::Text> cardUnlocked;   // "cardUnlocked" of 10
    eng::Ref<eng::Text> playersUpgrade; // "playersUpgrade" of 5
    eng::Ref<eng::Text> miniGameWins;   // "miniGameWins" of 20

    void Start() override;

    // Refreshes every row whose key is stored.
    void getAcheivements();
};

} // namespace shell
