#pragma once

#include <map>
#include <string_view>

#include "platform/graphics/gl_object.h"
#include "runtime/core/geometry.h"
#include "runtime/graphics/color.h"

namespace orvale {

enum class ShaderKind { Ui, Unlit, Lit, Sky };
// How a shader turns its texture into a colour.
enum class Sampling { White, Black, Picture, DistanceField, Planar, SemiPlanar };

inline constexpr int kMostLights = 4;
// A picture, or the planes of a video frame, take the units before this one.
inline constexpr int kCubeUnit = 3;

class Program {
public:
    Program(const GlBinPtr& bin, ShaderKind kind, Sampling sampling);

    void Use() const { glUseProgram(program.Name()); }

    // For the program in use. Names are literals; one that this variant does not have is ignored.
    void Set(const char* name, float value) { glUniform1f(Location(name), value); }
    void Set(const char* name, int value) { glUniform1i(Location(name), value); }
    void Set(const char* name, Vec3 value) { glUniform3fv(Location(name), 1, &value.x); }
    void Set(const char* name, Vec4 value) { Set(name, &value, 1); }
    void Set(const char* name, const Vec4* values, int count) { glUniform4fv(Location(name), count, &values->x); }
    void Set(const char* name, Color value) { Set(name, Vec4(value.r, value.g, value.b, value.a)); }
    void Set(const char* name, const glm::mat3& value) { glUniformMatrix3fv(Location(name), 1, false, &value[0].x); }
    void Set(const char* name, const Mat4& value) { glUniformMatrix4fv(Location(name), 1, false, &value[0].x); }

private:
    GLint Location(const char* name);

    GlObject program;
    std::map<std::string_view, GLint> locations;
};

// Every combination is a program of its own, compiled on first use: a software rasteriser pays for both sides of a
// branch.
class Shaders {
public:
    explicit Shaders(GlBinPtr bin) : bin(std::move(bin)) {}

    Program& Use(ShaderKind kind, Sampling sampling);

private:
    GlBinPtr bin;
    std::map<std::pair<ShaderKind, Sampling>, Program> programs;
};

}  // namespace orvale
