#pragma once
// render/: what the app draws, as plain data on scene objects: meshes and materials
// (MeshRenderer), the camera, lights, particles, painted textures and debug lines. Nothing
// here draws; the app walks the scene after the late updates and draws it with OpenGL.
