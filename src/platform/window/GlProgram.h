// Compiling and linking one GLSL program, and looking up its uniforms. Shader bodies are written
// in the subset that GLSL 3.30 core and GLSL ES 3.00 share; the version line is added here.
#pragma once

#include <glm/glm.hpp>
#include "platform/window/GlApi.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tr {

// A byte offset into the bound vertex buffer, in the pointer form glVertexAttribPointer takes.
inline const void* BufferOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

enum class GlslDialect { Desktop330, Es300 };

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // `name` appears in the error together with the driver's log.
  bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, GlslDialect dialect,
             std::string& error);

  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  void Set(const char* name, int value) const { glUniform1i(Uniform(name), value); }
  void Set(const char* name, float value) const { glUniform1f(Uniform(name), value); }
  void Set(const char* name, const glm::vec2& value) const;
  void Set(const char* name, const glm::vec3& value) const;
  void Set(const char* name, const glm::vec4& value) const;
  void Set(const char* name, const glm::mat4& value) const;

 private:
  GLuint program_ = 0;
};

}  // namespace tr
