/*
 * Turns a pair of GLSL bodies into a linked GL program. build() puts the same header before each
 * body, compiles both stages and links them; a stage that fails to compile or link raises an
 * exception carrying the driver's log. After that, uniform() looks locations up in m_id and
 * remembers them by name.
 */
#include "engine/render/shader_program.hpp"

#include <stdexcept>

namespace engine {
namespace {

GLuint compile(const std::string& name, GLenum stage, const std::string& src) {
    GLuint s = glCreateShader(stage);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error("shader '" + name + "' (" +
                                 (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return s;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (m_id) glDeleteProgram(m_id);
}

std::string ShaderProgram::header(bool gles) {
    if (gles)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp "
               "sampler2DShadow;\n";
    return "#version 330 core\n";
}

void ShaderProgram::build(const std::string& name, const char* vertexBody, const char* fragmentBody,
                          bool gles) {
    m_name = name;
    GLuint vs = compile(name, GL_VERTEX_SHADER, header(gles) + vertexBody);
    GLuint fs = 0;
    try {
        fs = compile(name, GL_FRAGMENT_SHADER, header(gles) + fragmentBody);
    } catch (...) {
        // No object owns the vertex shader, so it is freed by hand before the error travels on.
        glDeleteShader(vs);
        throw;
    }
    m_id = glCreateProgram();
    glAttachShader(m_id, vs);
    glAttachShader(m_id, fs);
    glLinkProgram(m_id);
    // Attached shaders are only marked for deletion here; GL frees them when the program itself
    // goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(m_id, sizeof log, nullptr, log);
        throw std::runtime_error("shader '" + name + "' does not link: " + log);
    }
}

GLint ShaderProgram::uniform(const char* name) {
    auto it = m_uniforms.find(name);
    if (it != m_uniforms.end()) return it->second;
    GLint loc = glGetUniformLocation(m_id, name);
    // A name the program lacks gives -1, which is cached too; glUniform calls ignore that
    // location.
    m_uniforms.emplace(name, loc);
    return loc;
}

} // namespace engine
