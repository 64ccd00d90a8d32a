#include "freeplay/FreePlayStats.h"

#include <cstdio>
#include <string>

#include "engine_interface/core/Engine.h"
#include "freeplay/FreePlayManager.h"
#include "freeplay/ShootAiBehaviour.h"
#include "freeplay/WantedLevel.h"
#include "kits/ShooterKit.h"
#include "shell/PrefsKeys.h"

namespace freeplay {

void FreePlayStats::LateUpdate() {
    // One flag covers the whole pass, so a frame with three bad positions adds 1, not 3.
    bool finite = true;
    for (auto& o : watched)
        if (o && !eng::IsFinite(o->transform().position())) finite = false;
    if (manager)
        for (auto& p : manager->police)
            if (p && !eng::IsFinite(p->transform().position())) finite = false;
    if (!finite) ++nonFiniteFrames;
}

void FreePlayStats::WriteReport() const {
    if (!eng::Engine::HasCurrent()) return;
    auto& r = eng::Engine::Current().report();
    const FreePlayManager* m = manager.Get();
    const ShootAiBehaviour* s = shooter.Get();
    r["mode"] = std::string("\"") + (m ? m->ModeName() : "foot") + "\"";
    r["mode_changes"] = std::to_string(m ? m->modeChanges : 0);
    r["shots"] = std::to_string(s ? s->shotsFired : 0);
    r["hits"] = std::to_string(s ? s->hits : 0);
    r["reloads"] = std::to_string(s ? s->reloads : 0);
    std::string weapons = "[";
    if (s)
        for (int i = 0; i < ShootAiBehaviour::kSlots; ++i)
            if (const kits::WeaponItem* w = s->WeaponAt(i)) {
                if (weapons.size() > 1) weapons += ",";
                weapons += "\"" + w->label + "\"";
            }
    r["weapons"] = weapons + "]";
    r["stars"] = std::to_string(m ? m->starsActivated : 0);
    r["police_spawned"] = std::to_string(m ? m->policeSpawned : 0);
    const WantedLevel* w = wanted.Get();
    r["busted"] = std::to_string(w ? w->busted : 0);
    r["police_alive_max"] = std::to_string(w ? w->policeAliveMax : 0);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", w ? w->wantedSeconds : 0.0);
    r["wanted_seconds"] = seconds;
    r["radio_track"] = std::to_string(m ? m->currentMusic : 0);
    r["money"] = std::to_string(shell::prefs::Get(shell::prefs::kMoney));
    r["nonfinite_frames"] = std::to_string(nonFiniteFrames);
}

} // namespace freeplay
