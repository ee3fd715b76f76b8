#pragma once

namespace Engine {

class Camera;

// The running Application's main camera (Camera::main of its world), or null without an Application
// or a camera tagged "MainCamera". For game code that has no object of the world to start from;
// components and engine code ask Camera::main with their own world.
Camera* MainCamera();

}  // namespace Engine
