#pragma once
// The engine layer: everything the game modes stand on, with no game code of its own. It
// includes nothing from the game folders; the game includes nothing but this layer (never SDL,
// GL, ImGui or Bullet), so every component runs headless in tests and benchmarks.
//
// Folders, lowest first (each one's About.h says more):
//   core/      scene objects, components, handles, the scene, the frame loop and its order
//              (Engine.h), time, timed calls, stepped routines, log, maths, random numbers;
//   input/     keys, axes, pointer and touches as this frame's state, fed by devices or scripts;
//   physics/   bodies, colliders, wheels and casts; physics/internal/ alone sees Bullet;
//   prefs/     the player profile's preferences store and the SQLite file it writes;
//   audio/     clips and sources whose playing state follows game time;
//   animation/ animation controllers advanced by the frame loop;
//   render/    what the app draws: meshes, materials, camera, lights, particles, textures;
//   ui/        interface widgets as scene data and the routing of pointer presses to them.
// Systems (physics, audio, animation) plug into the frame loop as EngineSystems; the app adds
// the window, drawing and sound output on top.
