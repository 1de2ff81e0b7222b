#include "host/gl/pipeline.h"

#include <GLES3/gl31.h>

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "host/gl/program_store.h"
#include "host/state_bits.h"
#include "runtime/runtime.h"

namespace host::gl {
namespace {

// The depth range is a power of two wide, so that the division loses nothing of the small steps between primitives.
constexpr const char* VERTEX_SOURCE = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 matrix;
uniform vec2 targetSize;
out vec2 texCoord;
out vec4 vertexColor;

void main() {
    vec3 point = (matrix * vec4(position, 1.0)).xyz;
    gl_Position = vec4(point.xy * 2.0 / targetSize - 1.0, (point.z - 524288.0) / 1048576.0, 1.0);
    texCoord = uv;
    vertexColor = color;
}
)";

constexpr const char* FRAGMENT_SOURCE = R"(
uniform sampler2D picture;
uniform vec4 blendColor;
uniform vec2 tapOffset;
in vec2 texCoord;
in vec4 vertexColor;
layout(location = 0) out vec4 result;
// Goes to no draw buffer. A software rasteriser compiles the setup of a triangle's inputs anew, some milliseconds each
// time, for every set of inputs that a variant reads; reading both whole in every variant lets all of them share one,
// while the work of each pixel leaves out what nothing stores.
layout(location = 1) out vec4 unread;

void main() {
    vec4 color = vec4(1.0);
#if defined(FOUR_TAPS)
    vec2 mirrored = vec2(tapOffset.x, -tapOffset.y);
    color = 0.25 * (texture(picture, texCoord + tapOffset) + texture(picture, texCoord - tapOffset) +
                    texture(picture, texCoord + mirrored) + texture(picture, texCoord - mirrored));
#elif defined(TEXTURE)
    color = texture(picture, texCoord);
#endif
#ifdef BLEND
    color.rgb = mix(color.rgb, blendColor.rgb * color.a, blendColor.a);
#endif
#ifndef UNTICOLOR
    color *= vertexColor;
#endif
#if defined(KEEP_OPAQUE)
    if (color.a <= 0.99) discard;
#elif defined(KEEP_TRANSLUCENT)
    if (color.a > 0.99) discard;
#elif defined(KEEP_VISIBLE)
    if (color.a < 0.01) discard;
#endif
    result = color;
    unread = vertexColor + texCoord.xyxy;
}
)";

/// The program is specialised by macros rather than by uniforms: a software rasteriser pays for every branch.
struct Feature {
    int bit;
    const char* macro;
};

constexpr std::array FEATURES{
    Feature{STATE_TEXTURE, "TEXTURE"},
    Feature{STATE_BLEND, "BLEND"},
    Feature{STATE_UNTICOLOR, "UNTICOLOR"},
    Feature{STATE_OPATRANS1, "KEEP_OPAQUE"},
    Feature{STATE_OPATRANS2, "KEEP_TRANSLUCENT"},
    Feature{STATE_ALPHATEST, "KEEP_VISIBLE"},
    Feature{STATE_FOUR_TAPS, "FOUR_TAPS"},
};

/// A variant's fragment stage, linked alone or with a vertex stage of its own.
struct Program {
    GLuint name = 0;
    /// The program pipeline that joins `name` to the shared vertex stage; 0 when the program holds its own.
    GLuint stages = 0;
    /// Those of its own vertex stage.
    GLint matrix = -1;
    GLint targetSize = -1;
    GLint blendColor = -1;
    GLint tapOffset = -1;
};

/// The one vertex stage of every variant, where the context can link stages apart (OpenGL ES 3.1). A software driver
/// builds a routine of its own for each program's vertex stage at its first draw (1 to 2 ms each, even when it finds
/// it in its cache), and the stages are the same in every variant.
struct VertexStage {
    GLuint name = 0;
    GLint matrix = -1;
    GLint targetSize = -1;
};

constexpr int NO_STATE = -1;

struct Pipeline {
    bool mayShareVertexStage = true;
    std::optional<VertexStage> sharedVertexStage;
    std::map<int, Program> programs;
    int stateBits = NO_STATE;
    const Program* program = nullptr;
};

Pipeline& ThePipeline() {
    static Pipeline pipeline;
    return pipeline;
}

bool Has(int bits, int wanted) {
    return (bits & wanted) != 0;
}

int AlphaTestOf(int bits) {
    if (Has(bits, STATE_GUI)) return 0;
    if (Has(bits, STATE_OPATRANS1)) return STATE_OPATRANS1;
    if (Has(bits, STATE_OPATRANS2)) return STATE_OPATRANS2;
    return Has(bits, STATE_TRANSPARENT) ? 0 : bits & STATE_ALPHATEST;
}

/// The bits of `FEATURES` that are in force under these state bits.
int FeaturesOf(int bits) {
    if (Has(bits, STATE_CLEAR)) return 0;
    if (Has(bits, STATE_SETCLIP)) {
        return STATE_ALPHATEST | (Has(bits, STATE_TEXTURE) ? STATE_TEXTURE | STATE_UNTICOLOR : 0);
    }
    const int sampling = Has(bits, STATE_TEXTURE) ? bits & (STATE_TEXTURE | STATE_BLEND | STATE_FOUR_TAPS) : 0;
    return sampling | (bits & STATE_UNTICOLOR) | AlphaTestOf(bits);
}

void AttachShader(GLuint program, GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

void RequireLinked(GLuint program) {
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return;
    std::array<char, 1024> log{};
    glGetProgramInfoLog(program, log.size(), nullptr, log.data());
    throw quorvel::NotSupportedException(quorvel::Concat("OpenGL rejected the drawing program: ", log.data()));
}

/// The variants that the race and the base draw with. When one of them is not kept, they are compiled together with
/// the first program, so that the driver's compiler and its library of built-in functions are set up once, while
/// little else is in memory, rather than again for each variant that a scene first asks for (which, for the base's,
/// came at its busiest frame). Others, and all of them when every one is kept, are built when first used.
constexpr std::array COMMON_FEATURES{
    STATE_TEXTURE | STATE_UNTICOLOR,
    STATE_TEXTURE | STATE_UNTICOLOR | STATE_ALPHATEST,
    STATE_TEXTURE | STATE_UNTICOLOR | STATE_OPATRANS1,
    STATE_TEXTURE | STATE_UNTICOLOR | STATE_OPATRANS2,
    STATE_TEXTURE | STATE_OPATRANS2,
    STATE_TEXTURE | STATE_OPATRANS1,
    STATE_ALPHATEST,
    0,
    STATE_TEXTURE | STATE_ALPHATEST,
    STATE_TEXTURE,
    STATE_TEXTURE | STATE_BLEND,
};

std::string PreambleOf(int features) {
    std::string preamble = "#version 300 es\nprecision highp float;\n";
    for (const Feature& feature : FEATURES) {
        if (Has(features, feature.bit)) preamble += std::string("#define ") + feature.macro + "\n";
    }
    return preamble;
}

struct Stage {
    GLenum type;
    std::string source;
};

/// The sources of a program's stages, which also name what the driver made of them in the kept programs.
std::string KeyOf(std::span<const Stage> stages) {
    std::string key;
    for (const Stage& stage : stages) {
        key += stage.source;
    }
    return key;
}

GLuint Link(std::span<const Stage> stages, bool separable) {
    const std::string key = KeyOf(stages);
    const GLuint name = glCreateProgram();
    if (separable) glProgramParameteri(name, GL_PROGRAM_SEPARABLE, GL_TRUE);
    // Even with the driver's own cache of compiled shaders warm, compiling and linking the first programs costs the
    // start some 13 ms (the compiler sets up its library of built-in functions first); loading what the driver built
    // in an earlier run costs 2 to 3.
    if (!LoadProgram(name, key)) {
        for (const Stage& stage : stages) {
            AttachShader(name, stage.type, stage.source);
        }
        glProgramParameteri(name, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
        glLinkProgram(name);
        RequireLinked(name);
        KeepProgram(name, key);
    }
    return name;
}

bool CanLinkStagesApart() {
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major > 3 || (major == 3 && minor >= 1);
}

/// Null when each program links its own vertex stage.
const VertexStage* SharedVertexStage() {
    Pipeline& pipeline = ThePipeline();
    if (!pipeline.sharedVertexStage && pipeline.mayShareVertexStage && CanLinkStagesApart()) {
        const std::array stages{Stage{GL_VERTEX_SHADER, PreambleOf(0) + VERTEX_SOURCE}};
        const GLuint name = Link(stages, true);
        pipeline.sharedVertexStage = VertexStage{.name = name,
                                                 .matrix = glGetUniformLocation(name, "matrix"),
                                                 .targetSize = glGetUniformLocation(name, "targetSize")};
    }
    pipeline.mayShareVertexStage = pipeline.sharedVertexStage.has_value();
    return pipeline.sharedVertexStage ? &*pipeline.sharedVertexStage : nullptr;
}

std::array<Stage, 2> WholeProgram(int features) {
    return {Stage{GL_VERTEX_SHADER, PreambleOf(features) + VERTEX_SOURCE},
            Stage{GL_FRAGMENT_SHADER, PreambleOf(features) + FRAGMENT_SOURCE}};
}

std::array<Stage, 1> FragmentStage(int features) {
    return {Stage{GL_FRAGMENT_SHADER, PreambleOf(features) + FRAGMENT_SOURCE}};
}

bool IsKept(int features) {
    return SharedVertexStage() != nullptr ? IsProgramKept(KeyOf(FragmentStage(features)))
                                          : IsProgramKept(KeyOf(WholeProgram(features)));
}

Program BuildProgram(int features) {
    Program program;
    if (const VertexStage* vertex = SharedVertexStage()) {
        program.name = Link(FragmentStage(features), true);
        glGenProgramPipelines(1, &program.stages);
        glUseProgramStages(program.stages, GL_VERTEX_SHADER_BIT, vertex->name);
        glUseProgramStages(program.stages, GL_FRAGMENT_SHADER_BIT, program.name);
    } else {
        program.name = Link(WholeProgram(features), false);
        program.matrix = glGetUniformLocation(program.name, "matrix");
        program.targetSize = glGetUniformLocation(program.name, "targetSize");
    }
    program.blendColor = glGetUniformLocation(program.name, "blendColor");
    program.tapOffset = glGetUniformLocation(program.name, "tapOffset");
    return program;
}

const Program& ProgramFor(int features) {
    std::map<int, Program>& programs = ThePipeline().programs;
    auto found = programs.find(features);
    if (found != programs.end()) return found->second;
    if (programs.empty() && !std::ranges::all_of(COMMON_FEATURES, IsKept)) {
        for (const int common : COMMON_FEATURES) {
            programs.emplace(common, BuildProgram(common));
        }
    }
    found = programs.find(features);
    if (found == programs.end()) found = programs.emplace(features, BuildProgram(features)).first;
    SavePrograms();
    // A software driver keeps several MiB in this process for compiling (its library of built-in functions) until
    // told that no more programs come; a later program pays a few milliseconds to rebuild it.
    glReleaseShaderCompiler();
    return found->second;
}

void BindProgram(const Program& program) {
    if (program.stages != 0) {
        glBindProgramPipeline(program.stages);
    } else {
        glUseProgram(program.name);
    }
}

void SetUniforms(const Program& program, const Uniforms& uniforms) {
    const Color& tint = uniforms.blendColor;
    if (program.stages == 0) {
        glUniformMatrix4fv(program.matrix, 1, GL_FALSE, uniforms.matrix.m.data());
        glUniform2f(program.targetSize, uniforms.targetSize.x, uniforms.targetSize.y);
        glUniform4f(program.blendColor, tint.r, tint.g, tint.b, tint.a);
        glUniform2f(program.tapOffset, uniforms.tapOffset.x, uniforms.tapOffset.y);
        return;
    }
    const VertexStage& vertex = *ThePipeline().sharedVertexStage;
    glProgramUniformMatrix4fv(vertex.name, vertex.matrix, 1, GL_FALSE, uniforms.matrix.m.data());
    glProgramUniform2f(vertex.name, vertex.targetSize, uniforms.targetSize.x, uniforms.targetSize.y);
    glProgramUniform4f(program.name, program.blendColor, tint.r, tint.g, tint.b, tint.a);
    glProgramUniform2f(program.name, program.tapOffset, uniforms.tapOffset.x, uniforms.tapOffset.y);
}

void SetEnabled(GLenum capability, bool enabled) {
    if (enabled) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

struct Blending {
    GLenum equation;
    GLenum sourceColor;
    GLenum targetColor;
    GLenum sourceAlpha;
    GLenum targetAlpha;
};

constexpr Blending OVER{GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
constexpr Blending ADDITIVE{GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE, GL_SRC_ALPHA, GL_ONE};
constexpr Blending DARKEN{GL_FUNC_ADD, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
constexpr Blending FADE_SUBTRACT{GL_FUNC_REVERSE_SUBTRACT, GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
constexpr Blending SUBTRACT{GL_FUNC_REVERSE_SUBTRACT, GL_SRC_ALPHA, GL_ONE, GL_SRC_ALPHA, GL_ONE};

/// Null when the source replaces the target.
const Blending* BlendingOf(int bits) {
    if (Has(bits, STATE_CLEAR | STATE_SETCLIP)) return nullptr;
    if (!Has(bits, STATE_ADD | STATE_SUB)) return Has(bits, STATE_OPAQUE) ? nullptr : &OVER;
    const bool adds = Has(bits, STATE_ADD);
    if (Has(bits, STATE_INDEX0)) return adds ? &OVER : &FADE_SUBTRACT;
    if (Has(bits, STATE_INDEX1)) return adds ? &ADDITIVE : &SUBTRACT;
    return Has(bits, STATE_INDEX2) ? &DARKEN : nullptr;
}

void SetColorState(int bits) {
    const bool writes = Has(bits, STATE_CLEAR) ? Has(bits, STATE_CLEAR_COLOR) : !Has(bits, STATE_SETCLIP);
    glColorMask(writes, writes, writes, writes);

    const Blending* blending = BlendingOf(bits);
    SetEnabled(GL_BLEND, blending != nullptr);
    if (blending == nullptr) return;
    glBlendEquation(blending->equation);
    glBlendFuncSeparate(blending->sourceColor, blending->targetColor, blending->sourceAlpha, blending->targetAlpha);
}

bool WritesDepth(int bits) {
    return Has(bits, STATE_CLEAR) ? Has(bits, STATE_CLEAR_DEPTH)
                                  : !Has(bits, STATE_GUI | STATE_SETCLIP | STATE_TRANSPARENT);
}

bool TestsDepth(int bits) {
    return !Has(bits, STATE_NO_DEPTH_TEST);
}

void SetDepthState(int bits) {
    SetEnabled(GL_DEPTH_TEST, TestsDepth(bits));
    glDepthFunc(Has(bits, STATE_CLEAR) ? GL_ALWAYS : GL_LEQUAL);
    glDepthMask(WritesDepth(bits));
}

bool WritesStencil(int bits) {
    return Has(bits, STATE_CLEAR_STENCIL) || (!Has(bits, STATE_CLEAR) && Has(bits, STATE_SETCLIP));
}

void WriteStencil(int value) {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, value, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

bool TestsStencil(int bits) {
    return !Has(bits, STATE_CLEAR) && Has(bits, STATE_USECLIP);
}

void SetStencilState(int bits) {
    if (Has(bits, STATE_CLEAR_STENCIL)) {
        WriteStencil(0);
    } else if (WritesStencil(bits)) {
        WriteStencil(Has(bits, STATE_MASKMODE) ? 0 : 1);
    } else {
        SetEnabled(GL_STENCIL_TEST, TestsStencil(bits));
        glStencilFunc(GL_NOTEQUAL, 0, ~0u);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

}  // namespace

void ResetPipeline(bool mayShareVertexStage) {
    ThePipeline() = {.mayShareVertexStage = mayShareVertexStage};
    ForgetPrograms();
}

void UsePipeline(int stateBits, const Uniforms& uniforms) {
    Pipeline& pipeline = ThePipeline();
    if (pipeline.stateBits != stateBits) {
        pipeline.program = &ProgramFor(FeaturesOf(stateBits));
        pipeline.stateBits = stateBits;
        BindProgram(*pipeline.program);
        SetColorState(stateBits);
        SetDepthState(stateBits);
        SetStencilState(stateBits);
    }
    SetUniforms(*pipeline.program, uniforms);
}

int WrittenBuffers(int stateBits) {
    // OpenGL writes no depth where the depth test is off, whatever the mask says.
    const bool depth = TestsDepth(stateBits) && WritesDepth(stateBits);
    return (depth ? STATE_CLEAR_DEPTH : 0) | (WritesStencil(stateBits) ? STATE_CLEAR_STENCIL : 0);
}

int UsedBuffers(int stateBits) {
    const bool stencil = WritesStencil(stateBits) || TestsStencil(stateBits);
    return (TestsDepth(stateBits) ? STATE_CLEAR_DEPTH : 0) | (stencil ? STATE_CLEAR_STENCIL : 0);
}

bool Blends(int stateBits) {
    return BlendingOf(stateBits) != nullptr;
}

void UnmaskBuffers() {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    ThePipeline().stateBits = NO_STATE;
}

}  // namespace host::gl
