#include "freeplay/FreePlayHud.h"

#include <string>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Time.h"
#include "engine_interface/ui/Ui.h"
#include "freeplay/FreePlayBehaviror.h"
#include "freeplay/FreePlayManager.h"
#include "freeplay/PoliceCarDamage.h"
#include "freeplay/PracticeTarget.h"
#include "freeplay/ShootAiBehaviour.h"
#include "kits/ShooterKit.h"
#include "shell/PrefsKeys.h"

namespace freeplay {

void FreePlayHud::LateUpdate() {
    FreePlayManager* m = manager.Get();
    if (!m) return;
    const std::string mode = m->ModeName();
    if (modeText) {
        static const char* kHelp[] = {"ON FOOT  -  W/S walk, A/D turn, Shift run, Space jump",
                                      "DRIVING  -  F to get out",
                                      "FLYING  -  Space/C lift, W/S/A/D fly, Q/E turn, F to land and leave"};
        modeText->text = mode == "car" ? kHelp[1] : mode == "helicopter" ? kHelp[2] : kHelp[0];
    }
    if (helicopterControls) {
        const bool flying = mode == "helicopter";
        if (helicopterControls->activeSelf() != flying) helicopterControls->SetActive(flying);
    }
    if (footControls) {
        const bool flying = mode == "helicopter";
        if (flying && !m_footHidden && footControls->activeSelf()) {
            footControls->SetActive(false);
            m_footHidden = true;
        } else if (!flying && m_footHidden) {
            footControls->SetActive(true);
            m_footHidden = false;
        }
    }
    ShootAiBehaviour* s = shooter.Get();
    const kits::WeaponItem* w = s ? s->WeaponInHand() : nullptr;
    const bool armed = s && s->activeWeapon >= 1 && w;
    if (ammoText)
        ammoText->text =
            armed ? w->label + "  " + std::to_string(w->mag) + " / " + std::to_string(w->totalBullets)
                  : "Unarmed";
    const int type = armed ? w->type : 0;
    if (type != m_shownType) {
        m->changeDefenceTypeUiImg(type);
        m_shownType = type;
    }
    if (moneyText) moneyText->text = "$ " + std::to_string(shell::prefs::Get(shell::prefs::kMoney));
    if (radioText) radioText->text = "Radio " + std::to_string(m->currentMusic + 1);
    if (crosshair) {
        const bool show = s && s->isAiming && armed && mode == "foot";
        if (crosshair->activeSelf() != show) crosshair->SetActive(show);
    }
    if (s && s->hits != m_hits) {
        m_hits = s->hits;
        ShowHit();
    }
    if (m_hitLeft > 0.f && (m_hitLeft -= eng::Time::deltaTime()) <= 0.f && hitText) hitText->text.clear();
    if (getInButton) {
        // Shown only while it can act: in a vehicle, or beside one.
        const bool can = m->CanGetInOrOut();
        if (getInButton->gameObject().activeSelf() != can) getInButton->gameObject().SetActive(can);
    }
}

void FreePlayHud::Say(const std::string& line) {
    if (!hitText) return;
    hitText->text = line;
    m_hitLeft = hitTextSeconds;
}

void FreePlayHud::ShowHit() {
    int score = 0;
    for (auto& t : targets)
        if (t) score += t->points;
    const int gained = score - m_rangeScore;
    m_rangeScore = score;
    if (!hitText) return;
    const ShootAiBehaviour* s = shooter.Get();
    const eng::GameObject* hit = s ? s->lastHitObject.Get() : nullptr;
    if (gained > 0)
        hitText->text = "+" + std::to_string(gained) + "   RANGE " + std::to_string(score);
    else if (hit && hit->GetComponentInParent<PoliceCarDamage>())
        hitText->text = "POLICE CAR HIT";
    else
        hitText->text = "HIT";
    m_hitLeft = hitTextSeconds;
}

} // namespace freeplay
