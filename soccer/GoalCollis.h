#pragma once
// A goal frame part (post or crossbar): the ball hitting it plays the frame's sound.
#include "engine_interface/Audio.h"
#include "engine_interface/Component.h"
#include "engine_interface/Ref.h"

namespace soccer {

class GoalCollis : public eng::Component {
public:
    eng::Ref<eng::AudioSource> audioBallGoalCollision; // scene
    eng::AudioClipRef BallGoalCollisionAudioClip;      // scene

    void OnCollisionEnter(const eng::Collision& collision) override;
    void InteractionBallGoalCollision();
};

} // namespace soccer
