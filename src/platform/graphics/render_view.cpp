/*
 * Builds the matrix from world to clip space, for a camera that looks along positive z.
 */
#include "platform/graphics/render_view.h"

#include <glm/gtc/matrix_transform.hpp>

namespace orvale {

Mat4 RenderView::WorldToClip(DrawLayer layer) const {
    const Vec2 scale = Vec2(2, 2 * UpSign()) / viewpoint.frustum.Size();
    const float near = viewpoint.nearDistance;
    const float far = viewpoint.farDistance;
    // Depth tends to this value as z grows. At 0.999 it stays below 1, so nothing is cut off at
    // the far end.
    const float depthScale = layer == DrawLayer::Models ? (far + near) / (far - near) : 0.999f;

    Mat4 projection(0);
    projection[0].x = scale.x;
    projection[1].y = scale.y;
    projection[2] = Vec4(-scale * viewpoint.frustum.Centre(), depthScale, 1);
    projection[3].z = -near * (1 + depthScale);
    return glm::translate(projection * glm::mat4_cast(glm::inverse(viewpoint.pose.rotation)), -viewpoint.pose.position);
}

}  // namespace orvale
