#pragma once

namespace orvale {

// An OpenGL ES 3 context. Each device brings the kind that it can present from.
class GlContext {
public:
    virtual ~GlContext() = default;
    // Cheap when it is current already. Several worlds may take turns on one thread.
    virtual void MakeCurrent() = 0;
};

}  // namespace orvale
