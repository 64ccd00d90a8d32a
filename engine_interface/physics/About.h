#pragma once
// physics/: the components game code adds (Rigidbody, the colliders, WheelCollider), the
// casts in Physics.h, and the PhysicsSystem that plugs the world into the frame loop's fixed
// steps. Everything that touches Bullet lives in internal/: the PhysicsWorld orchestrates a
// step and leaves the work to its parts, each with its own buffers:
//   PhysicsBodies.cpp      body sync: game writes in, forces and drag, poses written back;
//   PhysicsVehicle.cpp     wheels: suspension, tyre friction and the forces they put on a body;
//   PhysicsContinuous.cpp  sweeps of fast bodies so thin walls are not tunnelled through;
//   ContactTracker         contact and trigger pairs collected after a step, diffed into events;
//   EventDelivery          the events handed to the listening components, points on demand;
//   PhysicsQueries.cpp     ray, sphere and sweep casts with layer masks.
