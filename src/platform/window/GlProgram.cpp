/*
 * Turns two shader bodies into a linked program, adding the lines each dialect needs and handing
 * the driver's log back when a step fails. The Set overloads write to whichever program is
 * current, so Use must come first.
 */
#include "platform/window/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace tr {

namespace {

// The version line has to open the source, so bodies must not carry their own. ES fragment shaders
// have no default precision for floats or shadow samplers, hence the extra lines.
std::string Prologue(GlslDialect dialect, GLenum stage) {
  if (dialect == GlslDialect::Desktop330) return "#version 330 core\n";
  std::string text = "#version 300 es\n";
  if (stage == GL_FRAGMENT_SHADER)
    text += "precision highp float;\nprecision highp sampler2DShadow;\nprecision highp sampler2DArrayShadow;\n";
  return text;
}

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // Holds at least one zero byte, so an absent log reads as an empty string.
  std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  return std::string(log.data());
}

// Returns 0 on failure, which is never a valid shader name, and writes `log` only then.
GLuint Compile(GLenum stage, std::string_view body, GlslDialect dialect, std::string& log) {
  const std::string source = Prologue(dialect, stage) + std::string(body);
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    log = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_ != 0) glDeleteProgram(program_);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                      GlslDialect dialect, std::string& error) {
  std::string log;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody, dialect, log);
  if (vertex == 0) {
    error = std::string(name) + " vertex shader: " + log;
    return false;
  }
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody, dialect, log);
  if (fragment == 0) {
    // The vertex stage has already compiled and would leak here.
    glDeleteShader(vertex);
    error = std::string(name) + " fragment shader: " + log;
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion and go away with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(name) + " program: " + InfoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  // The old program is replaced only after a successful link, so a failed Build leaves it usable.
  if (program_ != 0) glDeleteProgram(program_);
  program_ = program;
  return true;
}

// A name the linked program does not use gives location -1, which GL ignores silently.
void GlProgram::Set(const char* name, const glm::vec2& value) const {
  glUniform2fv(Uniform(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::vec3& value) const {
  glUniform3fv(Uniform(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::vec4& value) const {
  glUniform4fv(Uniform(name), 1, glm::value_ptr(value));
}
// No transpose: glm stores matrices column by column, as GL expects.
void GlProgram::Set(const char* name, const glm::mat4& value) const {
  glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace tr
