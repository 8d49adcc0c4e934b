#pragma once

#include "engine/settings/constants.h"
#include "runtime/scene/singleton.h"

namespace orvale {

// Knows which of the four walls around the trainee was faced last, so that panels can stand in front of it.
class GetOrientationCamera : public Singleton<GetOrientationCamera> {
public:
    static constexpr const char* NORTH = "North";
    static constexpr const char* SOUTH = "South";
    static constexpr const char* EAST = "East";
    static constexpr const char* WEST = "West";

    // Makes the service, at start-up. It is kept across scenes.
    static GetOrientationCamera& Create() { return Node::Create("GetOrientationCamera").Add<GetOrientationCamera>(); }

    Constants::Orientation nowOrientation = Constants::Orientation::Unknown;
    // The node that carries the ray.
    Ref<Node> player;

protected:
    void OnCreate() override { GetNode().KeepAcrossScenes(); }
    void OnStep() override;

private:
    void FindPlayer();
    void MoveRayTo(Node* carrier);
};

// Marks a wall; the name of its node says which.
class GetOrientationCameraWall : public Component {
public:
    // The four walls, around the parent's origin.
    static void AddWalls(Node& parent);
};

// Reports the wall that its node faces.
class GetOrientationCameraRay : public Component {
protected:
    void OnLateStep() override;
};

}  // namespace orvale
