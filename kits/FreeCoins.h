#pragma once
// The free-coins bonus of the flick-soccer menu: a bonus paid into "PlayerMoney" at most once per
// four hours of wall-clock time. The time of the last payment is kept under "lastPlayTime"
// (seconds since 1970, in decimal). The component sits on the bonus button and shows whether the
// bonus is due or when it will be.
#include <cstdint>
#include <string>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"

namespace kits {

class FreeCoins : public eng::Component {
public:
    static constexpr const char* kKey = "lastPlayTime";
    int bonus = 100; // coins per payment
    std::int64_t intervalSeconds = 4 * 3600;
    eng::Ref<eng::GameObject> label; // its 3D text shows the state

    // Seconds until the next payment (0: due now).
    std::int64_t SecondsLeft() const;
    // Pays the bonus when due (committed at once); false otherwise.
    bool Claim();
    // "FREE COINS" when due, else "NEXT IN 3:59".
    std::string LabelText() const;

    void Start() override;
    void Update() override;

private:
    float m_sinceRefresh = 1.f;
};

} // namespace kits
