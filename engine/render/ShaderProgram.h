#pragma once
// A linked vertex and fragment shader pair. The sources are written once for both desktop
// GLSL 3.30 and GLSL ES 3.00; the version line is put in front here.

#include <cstdint>
#include <string>

namespace engine {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram();

  // False, with the compiler's message logged, when the sources do not build.
  // The preludes go in front of the sources (declarations that shaders share).
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource, bool openGlEs,
             const char* vertexPrelude = "", const char* fragmentPrelude = "");
  void Use() const;
  int Uniform(const char* name) const;
  std::uint32_t Id() const { return program_; }

 private:
  std::uint32_t program_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
