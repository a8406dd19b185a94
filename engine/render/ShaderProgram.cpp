/*
 * Turns two GLSL sources into one linked GL program: each stage is compiled on its own, the pair
 * is linked, and the stage objects are let go. The program is kept with the GL generation it was
 * made in, and the destructor deletes it only while that generation is current. Use and Uniform
 * need a Build that returned true.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GlApi.h"

namespace engine {

namespace {

GLuint Compile(const char* name, GLenum kind, const char* prelude, const char* source,
               bool openGlEs) {
  const char* header =
      openGlEs ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  // The version line has to come first, since GLSL allows nothing but comments and white space
  // before it.
  const char* parts[3] = {header, prelude, source};
  const GLuint shader = gl::CreateShader(kind);
  gl::ShaderSource(shader, 3, parts, nullptr);
  gl::CompileShader(shader);
  GLint ok = 0;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    GLint length = 0;
    gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so that an empty log still prints as an empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    gl::GetShaderInfoLog(shader, length, nullptr, text.data());
    LogError("shader {} ({}) does not compile: {}", name,
             kind == GL_VERTEX_SHADER ? "vertex" : "fragment", text.data());
    gl::DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_ != 0 && generation_ == gl::Generation()) gl::DeleteProgram(program_);
}

bool ShaderProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                          bool openGlEs, const char* vertexPrelude, const char* fragmentPrelude) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexPrelude, vertexSource, openGlEs);
  const GLuint fragment =
      Compile(name, GL_FRAGMENT_SHADER, fragmentPrelude, fragmentSource, openGlEs);
  // Both stages are compiled before this test, so one run logs the errors of both; a stage that
  // did compile is freed here.
  if (vertex == 0 || fragment == 0) {
    if (vertex != 0) gl::DeleteShader(vertex);
    if (fragment != 0) gl::DeleteShader(fragment);
    return false;
  }
  const GLuint program = gl::CreateProgram();
  gl::AttachShader(program, vertex);
  gl::AttachShader(program, fragment);
  gl::LinkProgram(program);
  // An attached shader is only marked for deletion and goes when its program does.
  gl::DeleteShader(vertex);
  gl::DeleteShader(fragment);
  GLint ok = 0;
  gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char text[1024] = {};
    gl::GetProgramInfoLog(program, sizeof text, nullptr, text);
    LogError("shader {} does not link: {}", name, text);
    gl::DeleteProgram(program);
    return false;
  }
  program_ = program;
  generation_ = gl::Generation();
  return true;
}

void ShaderProgram::Use() const { gl::UseProgram(program_); }

int ShaderProgram::Uniform(const char* name) const {
  return gl::GetUniformLocation(program_, name);
}

}  // namespace engine
