#pragma once

#include <string>

#include "engine/commands/arguments.h"
#include "runtime/core/geometry.h"

namespace orvale::inline BV::inline Tessaryn::Model {

// The "x", "y" and "z" of a command. Each is absent, a number, or the id of a float parameter.
struct XYZ {
    enum class Kind { X, Y, Z };

    struct Value {
        bool IdData() const { return !id.empty(); }
        // A parameter is read from the current plot on every call.
        float Get(float absent) const;

        bool exist = false;
        float value = 0;
        std::string id;
    };

    XYZ() = default;
    explicit XYZ(const Arguments& args);

    Vec3 Get(Vec3 absent) const { return {x.Get(absent.x), y.Get(absent.y), z.Get(absent.z)}; }
    bool Exist(Kind kind) const;

    Value x;
    Value y;
    Value z;
};

}  // namespace orvale::inline BV::inline Tessaryn::Model
