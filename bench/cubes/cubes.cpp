// The reference the game's frame times are compared with: a plain SDL2 program that draws 3,000
// lit cubes with one instanced draw a frame, the simplest thing a GL 3.3 program does. It runs
// as fast as frames come (no vsync) and ends with the same summary line as the game's level
// benchmark, so both can be run side by side on the same machine and read the same way.
//
//   reference_cubes [--frames N] [--size WxH] [--ppm FILE]   (FILE: the last frame, to look at)
#include "engine/render/frame_stats.hpp"

#include <SDL.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glad/gl.h>
#include <string>
#include <vector>

namespace {

// Each cube turns about its own y axis at uTime plus its phase. The matrix is a pure rotation, so
// it serves the normal too and keeps the winding that face culling relies on. Scaled by 0.8, a
// cube's corners sweep a radius of about 0.57, so neighbours 2 apart never touch. The colour comes
// from the phase alone and stays fixed over time.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aPlace; // xyz position, w phase
uniform mat4 uViewProj;
uniform float uTime;
out vec3 vNormal;
out vec3 vColour;
void main() {
    float a = uTime + aPlace.w;
    mat3 r = mat3(cos(a), 0.0, -sin(a), 0.0, 1.0, 0.0, sin(a), 0.0, cos(a));
    vNormal = r * aNormal;
    vColour = 0.5 + 0.5 * cos(vec3(0.0, 2.0, 4.0) + aPlace.w);
    gl_Position = uViewProj * vec4(r * aPos * 0.8 + aPlace.xyz, 1.0);
}
)";

// uSun is used as given, so the caller must pass a vector of about unit length. Faces turned away
// from it keep a quarter of their colour; a face square to it gets nearly all.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vColour;
out vec4 fragColour;
uniform vec3 uSun;
void main() {
    float d = max(dot(normalize(vNormal), uSun), 0.0);
    fragColour = vec4(vColour * (0.25 + 0.75 * d), 1.0);
}
)";

// Needs a current GL context. A shader that does not compile ends the process, so callers can use
// the result unchecked.
GLuint compile(GLenum stage, const char* src) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "reference_cubes: shader: %s\n", log);
        std::exit(1);
    }
    return s;
}

// Column-major perspective * look-at from `eye` to the origin.
void viewProj(float out[16], float aspect, const float eye[3]) {
    const float f = 1.0f / std::tan(0.5f * 60.0f * 3.14159265f / 180.0f), n = 0.1f, far = 300.0f;
    // The camera looks down its own -z, so z points from the origin back to the eye. The eye must
    // lie neither at the origin nor straight above or below it: either would divide by a zero
    // length, here or for x.
    float z[3] = {eye[0], eye[1], eye[2]};
    float zl = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
    for (float& c : z)
        c /= zl;
    float x[3] = {z[2], 0, -z[0]}; // up (0,1,0) x z
    float xl = std::sqrt(x[0] * x[0] + x[2] * x[2]);
    x[0] /= xl, x[2] /= xl;
    // z cross x; both are unit length and at right angles, so y needs no scaling.
    float y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    float view[16] = {x[0], y[0], z[0], 0, x[1], y[1], z[1], 0, x[2], y[2], z[2], 0, 0, 0, 0, 1};
    for (int r = 0; r < 3; ++r) {
        const float* axis = r == 0 ? x : r == 1 ? y : z;
        // Moves the eye to the view's origin. With the eye 69.5 from the centre, the world origin
        // lands at view z = -69.5.
        view[12 + r] = -(axis[0] * eye[0] + axis[1] * eye[1] + axis[2] * eye[2]);
    }
    // Maps view z = -0.1 to depth -1 and z = -300 to +1 after the divide by w, which the -1 entry
    // sets to -z.
    const float proj[16] = {
        f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (far + n) / (n - far), -1, 0, 0, 2 * far * n / (n - far), 0};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += proj[k * 4 + r] * view[c * 4 + k];
            out[c * 4 + r] = s;
        }
}

} // namespace

int main(int argc, char** argv) {
    long frames = 1200;
    int width = 1280, height = 720;
    std::string ppm;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) {
            frames = std::atol(argv[++i]);
        } else if (a == "--size" && i + 1 < argc) {
            // A zero width marks bad input and trips the range check below, as does an unknown
            // option or one without its value.
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) width = 0;
        } else if (a == "--ppm" && i + 1 < argc) {
            ppm = argv[++i];
        } else {
            width = 0;
        }
        // Checked after each argument, so a later good value cannot hide an earlier bad one. atol
        // gives 0 for text that is no number, which fails here as well.
        if (frames < 1 || width < 16 || height < 16) {
            std::fprintf(stderr, "usage: reference_cubes [--frames N] [--size WxH] [--ppm FILE]\n");
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "reference_cubes: %s\n", SDL_GetError());
        return 1;
    }
    // The attributes must be set before the window is created, or they do not apply to it and its
    // context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("reference cubes", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    // Loading the GL functions needs a current context, which SDL_GL_CreateContext leaves behind.
    if (!context || !gladLoadGL(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress))) {
        std::fprintf(stderr, "reference_cubes: no GL 3.3 context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);

    // A cube: 6 faces of 4 vertices (position, normal), 36 indices.
    std::vector<float> vertices;
    std::vector<unsigned> indices;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            // Six floats make a vertex, so this is the index of the face's first one. Faces share
            // no vertices, since each needs its own normal: 24 in all.
            const unsigned base = unsigned(vertices.size() / 6);
            for (int k = 0; k < 4; ++k) {
                float p[3], n[3] = {0, 0, 0};
                // k = 0 to 3 walks the corners (-,-), (+,-), (+,+), (-,+).
                const float u = (k == 1 || k == 2) ? 0.5f : -0.5f, v = k >= 2 ? 0.5f : -0.5f;
                p[axis] = 0.5f * float(sign);
                // Swapping u and v on the negative faces keeps every face counter-clockwise seen
                // from outside; without it culling would drop the wrong side of three faces.
                p[(axis + 1) % 3] = sign > 0 ? u : v;
                p[(axis + 2) % 3] = sign > 0 ? v : u;
                n[axis] = float(sign);
                vertices.insert(vertices.end(), {p[0], p[1], p[2], n[0], n[1], n[2]});
            }
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    // 3,000 cubes: 60 x 50 on a 2 m grid on the ground around the origin.
    std::vector<float> places;
    // x runs from -60 to 58 and z from -50 to 48. The fourth value is the phase, which gives
    // neighbours different angles and colours.
    for (int x = 0; x < 60; ++x)
        for (int z = 0; z < 50; ++z)
            places.insert(places.end(),
                          {float(x - 30) * 2.0f, 0.5f, float(z - 25) * 2.0f, float(x * 7 + z) * 0.37f});
    GLuint vao, buffers[3];
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(3, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The pointer call records the buffer bound at that moment, so binding the next one to
    // GL_ARRAY_BUFFER leaves these two attributes alone.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(places.size() * sizeof(float)), places.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    // Advances the place once per cube instead of once per vertex.
    glVertexAttribDivisor(2, 1);
    // The vertex array keeps this binding, so it must stay bound here; the draw's null pointer
    // then means offset 0 in this buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);

    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    // glUniform calls act on the program in use, so this comes before uSun is set, once for the
    // whole run.
    glUseProgram(program);
    const GLint viewProjAt = glGetUniformLocation(program, "uViewProj"),
                timeAt = glGetUniformLocation(program, "uTime");
    glUniform3f(glGetUniformLocation(program, "uSun"), 0.42f, 0.74f, 0.52f);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);

    engine::FrameTimes times;
    const double freq = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool quit = false;
    double firstFrame = -1;
    for (long f = 0; f < frames && !quit; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        // Time follows the frame number, not the clock: frame 60 is always second 1, so fast and
        // slow machines draw the same pictures.
        const float t = float(f) / 60.0f;
        const float eye[3] = {60 * std::sin(t * 0.2f), 35, 60 * std::cos(t * 0.2f)};
        float vp[16];
        viewProj(vp, float(width) / float(height), eye);
        glViewport(0, 0, width, height);
        glClearColor(0.55f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUniformMatrix4fv(viewProjAt, 1, GL_FALSE, vp);
        glUniform1f(timeAt, t);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr,
                                GLsizei(places.size() / 4));
        // Read before the swap, after which the back buffer's contents are undefined. A run closed
        // before its last frame writes no picture.
        if (!ppm.empty() && f + 1 == frames) {
            std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
            // The default alignment of 4 pads rows: at width 17 a row of 51 bytes would take 52
            // and overrun the buffer.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
            if (FILE* out = std::fopen(ppm.c_str(), "wb")) {
                std::fprintf(out, "P6 %d %d 255\n", width, height);
                // GL returns the bottom row first, while a PPM starts at the top.
                for (int y = height - 1; y >= 0; --y)
                    std::fwrite(&rgb[size_t(y) * size_t(width) * 3], 1, size_t(width) * 3, out);
                std::fclose(out);
            }
        }
        SDL_GL_SwapWindow(window);
        const Uint64 now = SDL_GetPerformanceCounter();
        // The first frame has no swap before it, so N frames give N - 1 times: 1,199 for the
        // default 1,200.
        if (f > 0) times.add(1000.0 * double(now - last) / freq); // swap to swap
        if (f == 0) firstFrame = engine::msSinceProcessStart();
        last = now;
    }
    std::printf("cubes: first frame %.0f ms after the process started\n", firstFrame);
    std::printf("cubes: %s\n", engine::FrameTimes::format(times.summary()).c_str());
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
