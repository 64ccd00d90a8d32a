/*
 * Shows a car's speed, gear, engine rpm and boost by polling its carController in each Update.
 * Awake looks up the texts and the bar's image once, and Updates skip whatever was not found.
 */
#include "driving/Dashboard.h"

#include <cmath>
#include <string>

#include "driving/carController.h"
#include "engine_interface/core/Transform.h"

namespace driving {

using namespace eng;

void speedoMeter::Awake() {
    Ref<Text>* slots[] = {&digit0, &digit1, &digit2, &gear};
    Transform& t = transform();
    // Child order decides the slot, and with fewer than four children the remaining texts keep
    // their earlier value.
    for (int i = 0; i < 4 && i < t.childCount(); ++i)
        *slots[i] = Ref<Text>(t.GetChild(i)->gameObject().GetComponent<Text>());
}

void speedoMeter::Update() {
    if (!cc) return;
    const float s = cc->currSpeed;
    // fmod keeps the sign of s: a car going backwards shows its absolute speed's digits.
    d2 = static_cast<int>(std::fabs(std::fmod(s, 10.f)));
    // For 137 the digits come from 7, 3.7 and 1.37, cut to 7, 3 and 1. From 1000 up the hundreds
    // digit wraps round.
    d1 = static_cast<int>(std::fabs(std::fmod(s / 10.f, 10.f)));
    d0 = static_cast<int>(std::fabs(std::fmod(s / 100.f, 10.f)));
    if (digit2) digit2->text = std::to_string(d2);
    if (digit1) digit1->text = std::to_string(d1);
    if (digit0) digit0->text = std::to_string(d0);
    if (gear) gear->text = cc->gearNum == -1 ? "R" : cc->gearNum == 0 ? "N" : std::to_string(cc->gearNum);
}

float tachometer::WantedDegrees() const {
    float a = std::asin(Clamp(input / maxInput, -1.f, 1.f)) * multiplier;
    float t = Clamp(rotationSpeed, 0.f, 1.f);
    // A smoothstep, 3t^2 - 2t^3: a rotationSpeed of 1 or more gives 1 and leaves the angle
    // unscaled.
    float s = t * (t * 3.f) + t * (t * (t * -2.f));
    a *= s;
    // Reverse and first gear use 25 in place of the correction, not on top of it.
    float c = cc && (cc->gearNum == -1 || cc->gearNum == 1) ? 25.f : correction;
    return a + c;
}

void tachometer::Update() {
    if (!cc) return;
    input = Clamp(std::fabs(cc->engineRPM), minInput, cc->maxGearChangeRPM);
    Quaternion wanted = AngleAxis(WantedDegrees(), vec::forward);
    Quaternion now = transform().localRotation();
    // A quaternion and its negative are the same turn, hence the absolute value. Above this limit
    // the two are within about 0.16 degrees, and the needle snaps to its aim.
    if (std::fabs(glm::dot(now, wanted)) > 0.999999f)
        transform().SetLocalRotation(wanted);
    else
        transform().SetLocalRotation(RotateTowards(now, wanted, rotationSpeed));
}

void NitrousBarScript::Awake() {
    m_nitrousBar = Ref<Image>(GetComponent<Image>());
}

void NitrousBarScript::Update() {
    if (!car || !m_nitrousBar) return;
    m_nitrousBar->fillAmount = Clamp01(car->boostAmt / 100.f);
}

} // namespace driving
