#pragma once
// A goal frame part (post or crossbar): the ball hitting it plays the frame's sound.
#include "engine_interface/audio/Audio.h"
#include "engine_interface/core/Component.h"
#include "engine_interface/core/Ref.h"

namespace soccer {

class GoalCollis : public eng::Component {
public:
    eng::Ref<eng::AudioSource> audioBallGoalCollision; // scene
    eng::AudioClipRef BallGoalCollisionAudioClip;      // scene

    void OnCollisionEnter(const eng::Collision& collision) override;
    void InteractionBallGoalCollision();
};

} // namespace soccer
