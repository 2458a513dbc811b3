// A linked GLSL program. Sources are written once for both targets: the version line (and the
// default precisions GLES needs) is put in front of each stage by the target chosen.
#pragma once

#include "engine/render/gl.hpp"

#include <string>
#include <unordered_map>

namespace engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; throws std::runtime_error with the compiler log and the program's name.
    void build(const std::string& name, const char* vertexBody, const char* fragmentBody, bool gles);
    void use() const { glUseProgram(m_id); }
    GLint uniform(const char* name);
    GLuint id() const { return m_id; }

    // The header each stage gets: "#version 330 core" or "#version 300 es" plus precisions.
    static std::string header(bool gles);

private:
    GLuint m_id = 0;
    std::string m_name;
    std::unordered_map<std::string, GLint> m_uniforms;
};

} // namespace engine
