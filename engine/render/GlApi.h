#pragma once
// The OpenGL entry points the renderer uses, loaded through SDL at run time so that the
// same code runs on desktop OpenGL 3.3 core and on OpenGL ES 3.0 (Android). Only calls
// that both offer are listed. Call them as gl::Clear(...), gl::DrawElements(...).

#include <cstdint>

#include <GLES3/gl3.h>

namespace engine::gl {

// One list of names, laid out by hand.
// clang-format off
#define QUARROWEN_GL_FUNCTIONS(X) \
  X(ActiveTexture) X(AttachShader) X(BindAttribLocation) X(BindBuffer) X(BindFramebuffer) \
  X(BindRenderbuffer) X(BindTexture) X(BindVertexArray) X(BlendFuncSeparate) X(BufferData) \
  X(BufferSubData) X(CheckFramebufferStatus) X(Clear) X(ClearColor) X(CompileShader) \
  X(CreateProgram) X(CreateShader) X(CullFace) X(DeleteBuffers) X(DeleteFramebuffers) \
  X(DeleteProgram) \
  X(DeleteRenderbuffers) X(DeleteShader) X(DeleteTextures) X(DeleteVertexArrays) X(DepthFunc) \
  X(DepthMask) \
  X(Disable) X(DrawArrays) X(DrawElements) X(DrawElementsInstanced) X(Enable) \
  X(EnableVertexAttribArray) X(Finish) X(Flush) X(FramebufferRenderbuffer) \
  X(FramebufferTexture2D) X(FrontFace) X(GenBuffers) X(GenFramebuffers) X(GenRenderbuffers) \
  X(GenTextures) X(GenVertexArrays) X(GetError) X(GetIntegerv) X(GetProgramInfoLog) \
  X(GetProgramiv) X(GetShaderInfoLog) X(GetShaderiv) X(GetString) X(GetUniformLocation) \
  X(LinkProgram) X(PixelStorei) X(PolygonOffset) X(ReadPixels) X(RenderbufferStorage) \
  X(Scissor) X(ShaderSource) X(TexImage2D) X(TexParameteri) X(TexSubImage2D) X(Uniform1f) \
  X(Uniform1i) X(Uniform2f) X(Uniform3f) X(Uniform4f) X(UniformMatrix4fv) X(UseProgram) \
  X(VertexAttribDivisor) X(VertexAttribPointer) X(Viewport) X(ColorMask)
// clang-format on

// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is the name being declared
#define QUARROWEN_GL_DECLARE(name) extern decltype(&::gl##name) name;
QUARROWEN_GL_FUNCTIONS(QUARROWEN_GL_DECLARE)
#undef QUARROWEN_GL_DECLARE

// Loads every entry point from the current context; false (with the missing name logged)
// when one is absent. Bumps the context generation on success.
bool Load();
// Marks the current context as gone, so that objects made in it are not deleted later.
void ContextLost();
// Which context GL objects belong to: 0 while none is live. A mesh or texture made in an
// earlier context (a window closed and opened again) is made anew.
std::uint32_t Generation();
inline bool Live() { return Generation() != 0; }

// A byte offset into a bound buffer, as the attribute and draw calls take it.
// NOLINTNEXTLINE(performance-no-int-to-ptr): OpenGL takes buffer offsets as pointers
inline const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace engine::gl
