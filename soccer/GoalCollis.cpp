/*
 * Plays the frame's sound when an object tagged "Ball" hits it.
 */
#include "soccer/GoalCollis.h"

#include "engine_interface/core/GameObject.h"
#include "engine_interface/physics/PhysicsTypes.h"

namespace soccer {

void GoalCollis::OnCollisionEnter(const eng::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Ball")) InteractionBallGoalCollision();
}

void GoalCollis::InteractionBallGoalCollision() {
    if (!audioBallGoalCollision) return;
    // Set again on each hit, so a clip left in the source by other code is not played.
    audioBallGoalCollision->clip = BallGoalCollisionAudioClip;
    audioBallGoalCollision->Play();
}

} // namespace soccer
