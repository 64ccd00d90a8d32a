#pragma once
// The component on the ball: the hub between the human player's controls and the 22 players.
// It reads the joystick axes and the pass, shoot and tackle buttons, keeps who holds the ball
// (`owner`), carries the ball in front of its holder, chooses the human-side player under human
// control (the "selected" player, shown by a marker on the pitch) and the computer-side players
// that chase the ball. Players and keepers read and write its fields directly.
#include <vector>

#include "engine_interface/core/Component.h"
#include "engine_interface/core/GameObject.h"
#include "engine_interface/core/Ref.h"

namespace eng {
class Rigidbody;
}

namespace soccer {

class InGameState_Script;

class SoccerBallController : public eng::Component {
public:
    float fHorizontal = 0.f; // joystick axes, -1..1, read every frame
    float fVertical = 0.f;
    bool bPassButton = false;          // pass requested (lives until the next selection run or 3 s)
    bool bShootButton = false;         // shot requested (expires 3 s after the press)
    bool bShootButtonFinished = false; // the shoot button has been released
    bool bTackle = false;              // tackle requested; cleared by the controlled player
    bool pressingShootButton = false;  // a press is pending; cleared by the player acting on it
    bool pressingPassButton = false;
    bool pressingShootButtonEnded = false; // scene value
    eng::Ref<eng::GameObject> owner;       // the player or keeper holding the ball, or null
    eng::Ref<eng::GameObject> inputPlayer; // the human-side player under human control
    eng::Ref<eng::GameObject> lastInputPlayer;
    std::vector<eng::Ref<eng::GameObject>> players;  // tagged "PlayerTeam1"
    std::vector<eng::Ref<eng::GameObject>> oponents; // tagged "OponentTeam"
    eng::Ref<InGameState_Script> inGame;             // the match flow on the main camera
    float timeShootButtonPressed = 0.f;              // seconds a shot request has been held by a human holder
    eng::Ref<eng::GameObject> blobPlayerSelected;    // the selection marker ("PlayerSelected")
    eng::Ref<eng::GameObject> lastCandidatePlayer;   // the kicker of the last kick-off
    eng::Ref<eng::GameObject> candidatePlayer;       // last human-side player chosen by the selection
    eng::Ref<eng::GameObject> candidateOpponentPlayer; // the computer-side player sent to win the ball
    float distance = 1000.f;                           // scratch distance of the searches
    eng::Ref<eng::GameObject> candidatePlayer2nd;      // the second computer-side chaser
    eng::Ref<eng::GameObject> lastHolder;              // the last player to let go of the ball
    float releasedAt = -1.f;                           // game time it let go (negative: never)

    void Start() override;
    void Update() override;

    // Bound to the on-screen buttons.
    void ShootButtonClicked();
    void PassButtonClicked();
    void TackleButtonClicked();
    void ShootButtonDeactivate();

    // Chooses the human-side player under control (runs 1 s after every frame of open play).
    void ActivateNearestPlayer();
    // The training pitch's selection; returns the controlled player's transform (or null).
    eng::Transform* ActivateNearestPlayerInTraining();
    // Sends the computer side's chaser (runs 3 s after every frame of open play without a computer holder).
    void ActivateNearestOponent();
    void Activate2ndNearestOponent();

    // The ball's body, as the match code moves it. Every call does nothing without a body.
    eng::Rigidbody* body() const;
    void SetVelocity(const eng::Vector3& v);
    eng::Vector3 velocity() const;
    void SetAngularVelocity(const eng::Vector3& w);
    void SetLinearDamping(float drag);
    void SetKinematic(bool kinematic);
    void AddForce(const eng::Vector3& f); // a continuous force for the next physics step
    // Puts the ball at a point (its body follows).
    void PlaceAt(const eng::Vector3& p);

    // True when `obj` holds the ball.
    bool IsOwner(const eng::GameObject* obj) const { return obj && owner.Get() == obj; }

    // The outfield player of the other side than `tackler` that let go of the ball no more than
    // `window` seconds ago and stands within `reach` metres of it: the one a slide tackle now
    // would reach late. Null when there is none or somebody holds the ball.
    eng::GameObject* LateTackleTarget(const eng::GameObject& tackler, float window, float reach) const;
    static constexpr float kSwitchMargin = 5.f; // metres another player must be nearer to take control
    static constexpr float kLateWindow = 0.5f;  // seconds after letting go a tackle is still late
    static constexpr float kLateReach = 2.f;    // metres, as a slide tackle reaches a holder

    // The ball's damping in play, per second; a shot flies with less (a struck ball keeps its pace
    // through the air and over the grass to the line) until somebody touches or takes it, or play stops.
    static constexpr float kPlayDamping = 0.5f;
    static constexpr float kShotDamping = 0.2f;
    void StruckBy(const eng::GameObject& striker);

private:
    eng::Ref<eng::GameObject> m_heldBy;   // the holder as the last frame saw it
    eng::Ref<eng::GameObject> m_struckBy; // the shooter while the shot flies with kShotDamping
    void EndShotFlight();
    // Measures `obj` from the ball in the ball's own frame (world offset over the ball's scale).
    float LocalDistance(const eng::GameObject& obj) const;
    void SelectNearest(float startDistance);
    void PlaceMarker();
};

} // namespace soccer
