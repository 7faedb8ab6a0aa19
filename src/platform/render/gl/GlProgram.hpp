#pragma once
// GlProgram: one linked GLSL program and its uniform look-ups.

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

namespace platform {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the driver's log reported as an error naming `name`.
    bool Build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);
    void Use() const { glUseProgram(id); }
    GLuint Id() const { return id; }
    GLint Uniform(const char* uniformName) const { return glGetUniformLocation(id, uniformName); }

  private:
    GLuint id = 0;
};

} // namespace platform
