/*
 * Builds the GL programs for drawing UI, meshes and the sky from one vertex and one fragment
 * source. Shaders::Use looks up the pair of kind and sampling and, on first use, has Program
 * compile both sources behind a preamble whose defines pick the branches. Program then points its
 * samplers at fixed texture units, and Set finds uniforms by name through a cache. Set acts on the
 * program in use, which is why Shaders::Use also makes its result current.
 */
#include "platform/graphics/shaders.h"

#include <array>
#include <string>

#include "runtime/core/contract.h"
#include "runtime/core/log.h"

namespace orvale {
namespace {

// The kinds share the attribute locations 0 to 2, but 2 is a colour for UI and a normal for
// meshes. The sky reads no attributes: vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), a
// triangle that contains the whole clip square, so it has to be drawn with three vertices.
constexpr const char* kVertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 vertexUv;
uniform mat4 toClip;

#if defined(UI)
layout(location = 2) in vec4 vertexColor;
layout(location = 3) in float vertexEdge;
out vec2 uv;
flat out vec4 color;
flat out float edge;

void main() {
    uv = vertexUv;
    color = vertexColor;
    edge = vertexEdge;
    gl_Position = toClip * vec4(position, 1);
}

#elif defined(SKY)
uniform mat3 toDirection;
out vec3 direction;

// One triangle that covers the picture.
void main() {
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0;
    direction = toDirection * vec3(corner, 1);
    gl_Position = vec4(corner, 0, 1);
}

#else
layout(location = 2) in vec3 vertexNormal;
uniform vec4 uvScaleAndOffset;
uniform mat4 toWorld;
uniform mat3 normalToWorld;
out vec2 uv;
#ifdef LIT
out vec3 point;
out vec3 normal;
#endif

void main() {
    uv = vertexUv * uvScaleAndOffset.xy + uvScaleAndOffset.zw;
#ifdef LIT
    point = (toWorld * vec4(position, 1)).xyz;
    normal = normalToWorld * vertexNormal;
#endif
    gl_Position = toClip * vec4(position, 1);
}
#endif
)";

// In a distance field, alpha is 0.5 at the edge and runs from 0 to 1 across the ramp, about one
// pixel wide. With a slope of 0.125 and a footprint of 2 texels the ramp is 0.25, so around an
// edge of 0.5 values from 0.375 to 0.625 blend. Its lower bound prevents division by zero; its
// upper bound of twice the edge keeps a field value of 0 fully transparent however small the text
// is drawn. In the lit branch, a light with a range fades by the square of the remaining distance:
// at half its range a quarter is left.
constexpr const char* kFragmentSource = R"(
uniform sampler2D plane0;
uniform sampler2D plane1;
uniform sampler2D plane2;
uniform samplerCube cube;
uniform mat3 toRgb;
uniform vec3 yuvOffset;
uniform float fieldSlope;
out vec4 pixel;

vec4 Sample(vec2 uv, float edge) {
#if defined(WHITE)
    return vec4(1);
#elif defined(BLACK)
    return vec4(0, 0, 0, 1);
#elif defined(PICTURE)
    return texture(plane0, uv);
#elif defined(DISTANCE_FIELD)
    // The field's own derivative vanishes along the middle of a thin stroke, so the pixel is measured in texels.
    vec2 texel = uv * vec2(textureSize(plane0, 0));
    float footprint = max(length(dFdx(texel)), length(dFdy(texel)));
    float ramp = clamp(footprint * fieldSlope, 0.001, 2.0 * edge);
    return vec4(1, 1, 1, clamp((texture(plane0, uv).r - edge) / ramp + 0.5, 0.0, 1.0));
#else
#ifdef PLANAR
    vec2 chroma = vec2(texture(plane1, uv).r, texture(plane2, uv).r);
#else
    vec2 chroma = texture(plane1, uv).rg;
#endif
    return vec4(clamp(toRgb * (vec3(texture(plane0, uv).r, chroma) - yuvOffset), 0.0, 1.0), 1);
#endif
}

#if defined(UI)
in vec2 uv;
flat in vec4 color;
flat in float edge;

void main() {
    pixel = color * Sample(uv, edge);
}

#elif defined(SKY)
in vec3 direction;

void main() {
    pixel = vec4(texture(cube, direction).rgb, 1);
}

#elif defined(UNLIT)
uniform vec4 color;
in vec2 uv;

void main() {
    pixel = color * Sample(uv, 0.5);
}

#else
uniform vec4 color;
uniform vec3 emission;
uniform float metallic;
uniform float smoothness;
uniform vec3 eye;
uniform vec3 ambient;
uniform float reflectionIntensity;
uniform int lightCount;
// A direction towards the light with w = 0, or a position with its range.
uniform vec4 lightPlaces[MOST_LIGHTS];
uniform vec4 lightColors[MOST_LIGHTS];
in vec2 uv;
in vec3 point;
in vec3 normal;

void main() {
    vec4 base = color * Sample(uv, 0.5);
    if (base.a < 0.004) discard;
    vec3 outward = normalize(gl_FrontFacing ? normal : -normal);
    vec3 toEye = normalize(eye - point);
    vec3 diffuse = base.rgb * (1.0 - metallic);
    vec3 specular = mix(vec3(0.04), base.rgb, metallic);
    float sharpness = exp2(1.0 + 8.0 * smoothness);

    // Without a reflection, metal mirrors the ambient light.
    vec3 mirrored = textureLod(cube, reflect(-toEye, outward), 6.0 * (1.0 - smoothness)).rgb * reflectionIntensity;
    vec3 sum = emission + diffuse * ambient + specular * (reflectionIntensity > 0.0 ? mirrored : ambient);
    for (int i = 0; i < lightCount; ++i) {
        vec4 place = lightPlaces[i];
        vec3 toLight = place.w > 0.0 ? place.xyz - point : place.xyz;
        float reach = place.w > 0.0 ? max(1.0 - length(toLight) / place.w, 0.0) : 1.0;
        toLight = normalize(toLight);
        float highlight = pow(max(dot(outward, normalize(toLight + toEye)), 0.0), sharpness) * (sharpness + 8.0) / 24.0;
        sum += lightColors[i].rgb * reach * reach * max(dot(outward, toLight), 0.0) * (diffuse + specular * highlight);
    }
    pixel = vec4(sum, base.a);
}
#endif
)";

std::string Preamble(ShaderKind kind, Sampling sampling) {
    // Both tables are indexed by the enums and must keep their order. The sources do not test for
    // LIT among the fragment kinds or for SEMI_PLANAR at all; these are what the last #else
    // covers.
    constexpr const char* kKinds[] = {"UI", "UNLIT", "LIT", "SKY"};
    constexpr const char* kSamplings[] = {"WHITE", "BLACK", "PICTURE", "DISTANCE_FIELD", "PLANAR", "SEMI_PLANAR"};
    return fmt::format("#version 300 es\nprecision highp float;\n#define {}\n#define {}\n#define MOST_LIGHTS {}\n",
                       kKinds[static_cast<int>(kind)], kSamplings[static_cast<int>(sampling)], kMostLights);
}

GlObject Compile(const GlBinPtr& bin, GLenum stage, const std::string& preamble, const char* body) {
    GlObject shader(bin, GlKind::Shader, glCreateShader(stage));
    // The preamble has to be the first string, since GLSL ES accepts #version only at the very
    // start.
    const char* sources[] = {preamble.c_str(), body};
    glShaderSource(shader.Name(), 2, sources, nullptr);
    glCompileShader(shader.Name());
    GLint compiled = 0;
    glGetShaderiv(shader.Name(), GL_COMPILE_STATUS, &compiled);
    // A shader that failed is still returned; the link then fails as well, and the reason is
    // already in the log.
    if (!compiled) {
        std::array<char, 1024> reason{};
        glGetShaderInfoLog(shader.Name(), reason.size(), nullptr, reason.data());
        Log::Error("glCompileShader: {}", reason.data());
    }
    return shader;
}

}  // namespace

Program::Program(const GlBinPtr& bin, ShaderKind kind, Sampling sampling) : program(bin, GlKind::Program) {
    const std::string preamble = Preamble(kind, sampling);
    // The shader object is a temporary. GL keeps an attached shader alive until its program lets
    // go of it, so the link below still finds it.
    glAttachShader(program.Name(), Compile(bin, GL_VERTEX_SHADER, preamble, kVertexSource).Name());
    glAttachShader(program.Name(), Compile(bin, GL_FRAGMENT_SHADER, preamble, kFragmentSource).Name());
    glLinkProgram(program.Name());
    GLint linked = 0;
    glGetProgramiv(program.Name(), GL_LINK_STATUS, &linked);
    ORVALE_ASSERT(linked);

    // The samplers all start at unit 0, and GL refuses to draw when a 2D and a cube sampler share
    // a unit. The units are program state, so setting them once is enough.
    Use();
    Set("plane0", 0);
    Set("plane1", 1);
    Set("plane2", 2);
    Set("cube", kCubeUnit);
}

GLint Program::Location(const char* name) {
    // The key refers to the caller's characters without copying them, so they must outlive the
    // program. A missing name is cached as -1, which glUniform ignores.
    const auto [entry, added] = locations.try_emplace(name);
    if (added) entry->second = glGetUniformLocation(program.Name(), name);
    return entry->second;
}

Program& Shaders::Use(ShaderKind kind, Sampling sampling) {
    // Arguments are used only if the pair is new. A map does not move its entries, so references
    // handed out earlier stay valid as programs are added.
    Program& program = programs.try_emplace({kind, sampling}, bin, kind, sampling).first->second;
    program.Use();
    return program;
}

}  // namespace orvale
