// The ball's body as the match code moves it.
#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/Rigidbody.h"
#include "soccer/SoccerBallController.h"

namespace soccer {

// Looked up afresh on each call, so no pointer to the body is kept that could go stale; null when
// the object has none.
eng::Rigidbody* SoccerBallController::body() const {
    return GetComponent<eng::Rigidbody>();
}

void SoccerBallController::SetVelocity(const eng::Vector3& v) {
    if (eng::Rigidbody* rb = body()) rb->SetVelocity(v);
}

// Zero can mean a ball at rest or no body at all; a caller that must tell them apart has to check
// body().
eng::Vector3 SoccerBallController::velocity() const {
    eng::Rigidbody* rb = body();
    return rb ? rb->velocity() : eng::Vector3(0.f);
}

void SoccerBallController::SetAngularVelocity(const eng::Vector3& w) {
    if (eng::Rigidbody* rb = body()) rb->SetAngularVelocity(w);
}

void SoccerBallController::SetLinearDamping(float drag) {
    if (eng::Rigidbody* rb = body()) rb->SetDrag(drag);
}

void SoccerBallController::SetKinematic(bool kinematic) {
    if (eng::Rigidbody* rb = body()) rb->SetIsKinematic(kinematic);
}

// Force mode acts over a physics step and depends on mass, so a lasting push needs repeated calls.
void SoccerBallController::AddForce(const eng::Vector3& f) {
    if (eng::Rigidbody* rb = body()) rb->AddForce(f, eng::ForceMode::Force);
}

// Writing the transform teleports the body, keeping its velocity.
void SoccerBallController::PlaceAt(const eng::Vector3& p) {
    transform().SetPosition(p);
}

} // namespace soccer
