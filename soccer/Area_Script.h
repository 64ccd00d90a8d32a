#pragma once
// A penalty area as a volume. A computer player carrying the ball into it shoots (and the human
// side's keeper goes home); a keeper, or a keeper's dive volume, leaving it sends that keeper home.
#include "engine_interface/core/Component.h"

namespace soccer {

class Area_Script : public eng::Component {
public:
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void BodyEntered(eng::GameObject& body);
    void BodyLeft(eng::GameObject& body);
};

} // namespace soccer
