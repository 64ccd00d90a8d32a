/*
 * Each late update pulls the mode, weapon, money and track number from the manager, the shooter
 * and the stored preferences, and writes them to the interface. Widgets that are not set are
 * skipped, but without a manager the whole pass ends at once. Two private members remember the
 * icon type last requested and whether the foot controls were hidden here, so those two change
 * only on a transition.
 */
#include "freeplay/FreePlayHud.h"

#include <string>

#include "engine_interface/core/GameObject.h"
#include "engine_interface/ui/Ui.h"
#include "freeplay/FreePlayBehaviror.h"
#include "freeplay/FreePlayManager.h"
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
        // The gun store has no line of its own and falls through to the on-foot text.
        modeText->text = mode == "car" ? kHelp[1] : mode == "helicopter" ? kHelp[2] : kHelp[0];
    }
    if (helicopterControls) {
        const bool flying = mode == "helicopter";
        if (helicopterControls->activeSelf() != flying) helicopterControls->SetActive(flying);
    }
    if (footControls) {
        const bool flying = mode == "helicopter";
        // m_footHidden records that the hiding was done here. Controls already hidden by something
        // else, such as the pause, are not claimed, so landing does not switch them on.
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
    // Unarmed counts as type 0. As m_shownType starts at -1, the first pass requests an icon even
    // for an unarmed character.
    const int type = armed ? w->type : 0;
    if (type != m_shownType) {
        m->changeDefenceTypeUiImg(type);
        m_shownType = type;
    }
    if (moneyText) moneyText->text = "$ " + std::to_string(shell::prefs::Get(shell::prefs::kMoney));
    if (radioText) radioText->text = "Radio " + std::to_string(m->currentMusic + 1);
    if (getInButton) {
        const FreePlayBehaviror* p = FreePlayManager::player.Get();
        const bool reach =
            FreePlayManager::isFreePDriving || m->drivingHelicopter || (p && p->LastCarCollidedWith);
        getInButton->color =
            reach ? eng::Color(0.15f, 0.65f, 0.25f, 0.9f) : eng::Color(0.25f, 0.25f, 0.28f, 0.7f);
    }
}

} // namespace freeplay
