/*
 * Works out which wall the trainee faces by casting a ray from the head or camera against four
 * thin colliders. GetOrientationCamera chooses the node that carries the ray and moves it when the
 * goggle mode changes, while the ray component writes each wall it hits to the singleton's
 * nowOrientation. The service must therefore exist before a ray meets a wall.
 */
#include "frontend/orientation/get_orientation_camera.h"

#include <algorithm>
#include <array>

#include "frontend/rig/camera_mode.h"
#include "frontend/rig/rig_names.h"
#include "runtime/core/log.h"
#include "runtime/graphics/camera.h"
#include "runtime/physics/raycast.h"

namespace orvale {
namespace {

// The corners between walls lie 14 times the square root of 2 away, about 19.8, just within this
// reach.
constexpr float kReach = 20;
// As far out of the scenarios' way as leaves the corners within reach.
constexpr float kWallDistance = 14;
constexpr float kWallThickness = 0.1f;

struct Wall {
    std::string_view name;
    Constants::Orientation orientation;
    float yaw;
};

constexpr std::array<Wall, 4> kWalls{{
    {GetOrientationCamera::NORTH, Constants::Orientation::North, 0},
    {GetOrientationCamera::EAST, Constants::Orientation::East, 90},
    {GetOrientationCamera::SOUTH, Constants::Orientation::South, 180},
    {GetOrientationCamera::WEST, Constants::Orientation::West, 270},
}};

Node* MainCameraNode() {
    const Camera* camera = Camera::Main();
    return camera ? &camera->GetNode() : nullptr;
}

}  // namespace

void GetOrientationCamera::OnStep() {
    if (!player) return FindPlayer();
    const bool onTabletCamera = player->Name() == RigNames::kTabletCamera;
    // A ray on the head stays there in either mode. The other branches may ask for a move in every
    // step, which MoveRayTo ignores while the carrier is the same.
    if (CameraMode::GoggleMode()) {
        if (onTabletCamera) MoveRayTo(Scenes().Find(RigNames::kGoggleFollower));
    } else if (!onTabletCamera && player->Name() != RigNames::kHead) {
        MoveRayTo(MainCameraNode());
    }
}

void GetOrientationCamera::FindPlayer() {
    if (Node* head = Scenes().Find(RigNames::kHead)) return MoveRayTo(head);
    MoveRayTo(MainCameraNode());
    if (player) Log::Debug("GetOrientationCamera : {}", player->Name());
}

void GetOrientationCamera::MoveRayTo(Node* carrier) {
    // A missing carrier leaves the present ray in place, and the same carrier must not get a
    // second one.
    if (!carrier || player == carrier) return;
    if (auto* ray = player ? player->Get<GetOrientationCameraRay>() : nullptr) ray->Destroy();
    player = carrier;
    player->Add<GetOrientationCameraRay>();
}

void GetOrientationCameraWall::AddWalls(Node& parent) {
    for (const Wall& wall : kWalls) {
        Node& node = parent.AddChild(std::string(wall.name));
        node.SetLocalEuler({0, wall.yaw, 0});
        // Pushes the wall out along its own forward direction. At twice the distance, 28 wide,
        // neighbouring walls meet at the corners.
        node.SetLocalPosition(node.LocalRotation() * kForward * kWallDistance);
        node.Add<BoxCollider>(Vec3(2 * kWallDistance, 2 * kWallDistance, kWallThickness));
        node.Add<GetOrientationCameraWall>();
    }
}

void GetOrientationCameraRay::OnLateStep() {
    const std::optional<RayHit> hit = Raycast(GetNode().ForwardRay(), kReach);
    // If the ray meets nothing, or something other than a wall, the last orientation stays.
    if (!hit || !hit->collider->GetNode().Get<GetOrientationCameraWall>()) return;
    const auto wall = std::ranges::find(kWalls, hit->collider->GetNode().Name(), &Wall::name);
    if (wall != kWalls.end()) GetOrientationCamera::Instance()->nowOrientation = wall->orientation;
}

}  // namespace orvale
