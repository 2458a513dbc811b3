#include "engine/render/scene_renderer.hpp"

#include "engine/render/scene_shaders.hpp"
#include "engine/render/view_math.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

void setInstanceAttribs(GLuint buffer, GLsizei first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                              reinterpret_cast<void*>((size_t(first) * 16 + size_t(i) * 4) * sizeof(float)));
        glVertexAttribDivisor(3 + i, 1);
    }
}

// Radius of the sphere around each primitive's origin that holds it (unit size).
float meshRadius(const std::string& mesh) {
    if (mesh == "capsule") return 1.0f;
    if (mesh == "box") return 0.867f;
    if (mesh == "sphere") return 0.5f;
    return 0.708f; // cylinder, cone, plane, wheel
}

struct Plane {
    float a, b, c, d;
};

// The six planes of a view volume, pointing inwards.
void frustumPlanes(const Mat4& m, Plane out[6]) {
    auto row = [&](int r, int c) { return m.m[c * 4 + r]; };
    for (int i = 0; i < 3; ++i)
        for (int sign = -1; sign <= 1; sign += 2) {
            Plane& p = out[i * 2 + (sign > 0)];
            p.a = row(3, 0) + sign * row(i, 0);
            p.b = row(3, 1) + sign * row(i, 1);
            p.c = row(3, 2) + sign * row(i, 2);
            p.d = row(3, 3) + sign * row(i, 3);
            float l = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
            if (l > 0) {
                p.a /= l;
                p.b /= l;
                p.c /= l;
                p.d /= l;
            }
        }
}

void uniform3(GLint loc, const Vec3& v) { glUniform3f(loc, v.x, v.y, v.z); }

} // namespace

SceneRenderer::SceneRenderer(bool gles, RenderOptions opts) : m_gles(gles), m_opts(opts) {
    m_surface.build("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment, gles);
    m_depth.build("depth", shaders::kDepthVertex, shaders::kDepthFragment, gles);
    m_sky.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, gles);
    m_particle.build("particle", shaders::kParticleVertex, shaders::kParticleFragment, gles);

    glGenVertexArrays(1, &m_emptyVao);
    // Unit quad for particles, two triangles.
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &m_quadVao);
    glBindVertexArray(m_quadVao);
    glGenBuffers(1, &m_quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &m_particleVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_particleVbo);
    for (int i = 0; i < 2; ++i) {
        glEnableVertexAttribArray(1 + i);
        glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                              reinterpret_cast<void*>(size_t(i) * 4 * sizeof(float)));
        glVertexAttribDivisor(1 + i, 1);
    }
    glBindVertexArray(0);
    glGenBuffers(1, &m_markerVbo);
    glGenBuffers(3, m_stream);
    const Mat4 identity;
    glGenBuffers(1, &m_identityVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_identityVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof identity.m, identity.m, GL_STATIC_DRAW);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(3, m_stream);
    glDeleteBuffers(1, &m_identityVbo);
    if (m_shadowFbo) glDeleteFramebuffers(1, &m_shadowFbo);
    if (m_shadowTex) glDeleteTextures(1, &m_shadowTex);
    glDeleteVertexArrays(1, &m_emptyVao);
    glDeleteVertexArrays(1, &m_quadVao);
    glDeleteBuffers(1, &m_quadVbo);
    glDeleteBuffers(1, &m_particleVbo);
    glDeleteBuffers(1, &m_markerVbo);
}

void SceneRenderer::collect(const RenderLists& lists, const Mat4& viewProj, Pass pass, std::vector<DrawRange>& out) {
    out.clear();
    m_scratch.clear();
    Plane planes[6];
    frustumPlanes(viewProj, planes);
    // For the shadow map only the sides count: whatever lies towards the sun or beyond the
    // square along the light's direction still casts or receives inside the depth range.
    const int planeCount = pass == Pass::Shadow ? 4 : 6;
    long culled = 0;
    const auto& batches = lists.batches();
    for (size_t bi = 0; bi < batches.size(); ++bi) {
        const RenderBatch& b = batches[bi];
        if (b.items.empty() || !m_assets.mesh(b.mesh)) continue;
        if (pass == Pass::Shadow &&
            (!b.castShadows || b.mesh == "plane" || (b.material && b.material->colour.a < 0.99f)))
            continue;
        if (m_assets.merged(b)) {
            out.push_back({bi, 0, 1, true});
            continue;
        }
        const float radius = meshRadius(b.mesh);
        const GLsizei first = GLsizei(m_scratch.size() / 16);
        for (size_t i = 0; i < b.items.size(); ++i) {
            const float* m = &b.matrices[i * 16];
            float s2 = std::max({m[0] * m[0] + m[1] * m[1] + m[2] * m[2], m[4] * m[4] + m[5] * m[5] + m[6] * m[6],
                                 m[8] * m[8] + m[9] * m[9] + m[10] * m[10]});
            float r = radius * std::sqrt(s2);
            bool inside = true;
            for (int p = 0; p < planeCount && inside; ++p)
                inside = planes[p].a * m[12] + planes[p].b * m[13] + planes[p].c * m[14] + planes[p].d >= -r;
            if (!inside) {
                ++culled;
                continue;
            }
            m_scratch.insert(m_scratch.end(), m, m + 16);
        }
        GLsizei count = GLsizei(m_scratch.size() / 16) - first;
        if (count > 0) out.push_back({bi, first, count, false});
    }
    if (pass == Pass::Main) m_stats.culled = culled;
    // Keep each pass's buffer and grow it only when needed: reallocating every frame costs the
    // software driver fresh pages each time.
    const GLsizeiptr bytes = GLsizeiptr(m_scratch.size() * sizeof(float));
    GLsizeiptr& capacity = m_streamCapacity[int(pass)];
    glBindBuffer(GL_ARRAY_BUFFER, m_stream[int(pass)]);
    if (bytes > capacity) {
        capacity = std::max<GLsizeiptr>(bytes * 2, 64 * 1024);
        glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_scratch.data());
}

SceneRenderer::View SceneRenderer::cameraView(const Camera& cam, int width, int height) const {
    View v;
    const GameObject& obj = cam.owner();
    Quat q = obj.rotation();
    v.eye = obj.position();
    v.forward = normalize(q.forward());
    v.up = normalize(q.up());
    v.view = view::lookAlong(v.eye, v.forward, v.up);
    // Screen right as the view matrix has it (first row).
    v.right = {v.view.m[0], v.view.m[4], v.view.m[8]};
    v.up = {v.view.m[1], v.view.m[5], v.view.m[9]};
    float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    float fov = std::clamp(cam.fovDeg, 1.0f, 170.0f) * kDegToRad;
    v.proj = view::perspective(fov, aspect, std::max(0.01f, cam.zNear), std::max(cam.zNear + 0.1f, cam.zFar));
    v.viewProj = view::mul(v.proj, v.view);
    v.tanY = std::tan(fov / 2);
    v.tanX = v.tanY * aspect;
    return v;
}

Mat4 SceneRenderer::shadowMatrix(const View& v) const {
    // A square of the ground in front of the camera, snapped to shadow-map texels so that
    // shadows do not shimmer while the camera moves.
    Vec3 flat = normalize(Vec3{v.forward.x, 0, v.forward.z});
    Vec3 centre = v.eye + flat * (m_opts.shadowRange * 0.6f);
    centre.y = 0;
    Mat4 lightView = view::lookAlong({0, 0, 0}, -m_light.sunDir, {0, 1, 0});
    Vec3 c = view::apply(lightView, centre);
    float half = m_opts.shadowRange;
    float texel = 2 * half / float(std::max(1, m_opts.shadowMapSize));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    float d = -c.z;
    Mat4 proj = view::ortho(c.x - half, c.x + half, c.y - half, c.y + half, d - 150, d + 150);
    return view::mul(proj, lightView);
}

void SceneRenderer::drawBatch(GpuMesh& m, GLuint buffer, GLsizei first, GLsizei count) {
    glBindVertexArray(m.vao);
    setInstanceAttribs(buffer, first);
    glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr, count);
}

void SceneRenderer::drawShadowMap(const RenderLists& lists, const Mat4& lightViewProj) {
    int size = m_opts.shadowMapSize;
    if (m_shadowSize != size) {
        if (!m_shadowTex) glGenTextures(1, &m_shadowTex);
        glBindTexture(GL_TEXTURE_2D, m_shadowTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
        if (!m_shadowFbo) glGenFramebuffers(1, &m_shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowTex, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        m_shadowSize = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glViewport(0, 0, size, size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    m_depth.use();
    glUniformMatrix4fv(m_depth.uniform("uLightViewProj"), 1, GL_FALSE, lightViewProj.m);
    // Planes are the ground and flat decals: they receive shadows but have nothing to cast.
    collect(lists, lightViewProj, Pass::Shadow, m_ranges);
    for (const DrawRange& r : m_ranges) {
        const RenderBatch& b = lists.batches()[r.batch];
        if (r.merged) drawBatch(*m_assets.merged(b), m_identityVbo, 0, 1);
        else drawBatch(*m_assets.mesh(b.mesh), m_stream[int(Pass::Shadow)], r.first, r.count);
        ++m_stats.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, m_targetFbo);
}

void SceneRenderer::drawSky(const View& v) {
    // Drawn after the opaque surfaces, so its pixels are shaded only where no surface is.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    m_sky.use();
    uniform3(m_sky.uniform("uForward"), v.forward);
    uniform3(m_sky.uniform("uRight"), v.right);
    uniform3(m_sky.uniform("uUp"), v.up);
    glUniform2f(m_sky.uniform("uTanHalf"), v.tanX, v.tanY);
    uniform3(m_sky.uniform("uZenith"), m_light.zenith);
    uniform3(m_sky.uniform("uHorizon"), m_light.horizon);
    uniform3(m_sky.uniform("uSunDir"), m_light.sunDir);
    glBindVertexArray(m_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

int SceneRenderer::drawBatches(const RenderLists& lists, const View& v, const Mat4& lightViewProj, bool shadows,
                               bool fog, Pass pass, long* instances, const View* sky) {
    int calls = 0;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    collect(lists, v.viewProj, pass, m_ranges);
    m_surface.use();
    glUniformMatrix4fv(m_surface.uniform("uViewProj"), 1, GL_FALSE, v.viewProj.m);
    glUniformMatrix4fv(m_surface.uniform("uLightViewProj"), 1, GL_FALSE, lightViewProj.m);
    glUniform1i(m_surface.uniform("uShadows"), shadows ? 1 : 0);
    glUniform1i(m_surface.uniform("uTex"), 0);
    glUniform1i(m_surface.uniform("uShadowMap"), 1);
    uniform3(m_surface.uniform("uSunDir"), m_light.sunDir);
    uniform3(m_surface.uniform("uSunColour"), m_light.sunColour);
    uniform3(m_surface.uniform("uSkyAmbient"), m_light.skyAmbient);
    uniform3(m_surface.uniform("uGroundAmbient"), m_light.groundAmbient);
    uniform3(m_surface.uniform("uFogColour"), m_light.horizon);
    glUniform1f(m_surface.uniform("uFogDensity"), fog ? m_light.fogDensity : 0.0f);
    uniform3(m_surface.uniform("uEye"), v.eye);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? m_shadowTex : 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    // Opaque batches first, planes (ground, fields) after the solids so the depth test spares
    // the pixels the solids cover; then see-through batches blended over them without writing
    // depth.
    m_order.clear();
    for (size_t i = 0; i < m_ranges.size(); ++i)
        if (lists.batches()[m_ranges[i].batch].mesh != "plane") m_order.push_back(i);
    for (size_t i = 0; i < m_ranges.size(); ++i)
        if (lists.batches()[m_ranges[i].batch].mesh == "plane") m_order.push_back(i);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && sky) {
            drawSky(*sky);
            m_surface.use();
        }
        if (pass == 1) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        for (size_t index : m_order) {
            const DrawRange& range = m_ranges[index];
            const RenderBatch& b = lists.batches()[range.batch];
            Colour c = b.material ? b.material->colour : Colour{};
            if ((c.a < 0.99f) != (pass == 1)) continue;
            GpuMesh* m = m_assets.mesh(b.mesh);
            if (!m) continue;
            if (getenv("X_NOWHEAT") && b.items.size() > 1000) continue;
            if (getenv("X_NOOTHER") && b.items.size() <= 1000 && b.mesh != "plane") continue;
            if (getenv("X_NOPLANE") && b.mesh == "plane") continue;
            // Planes are seen from both sides (flags, signs, panels turned away).
            if (b.mesh == "plane") glDisable(GL_CULL_FACE);
            float tile = 0;
            GLuint tex = (b.material && !b.material->texture.empty()) ? m_assets.texture(b.material->texture, tile) : 0;
            glUniform4f(m_surface.uniform("uColour"), c.r, c.g, c.b, c.a);
            glUniform1i(m_surface.uniform("uHasTex"), tex ? 1 : 0);
            glUniform1f(m_surface.uniform("uTile"), tile);
            glBindTexture(GL_TEXTURE_2D, tex);
            if (range.merged) drawBatch(*m_assets.merged(b), m_identityVbo, 0, 1);
            else drawBatch(*m, m_stream[int(pass)], range.first, range.count);
            if (b.mesh == "plane") glEnable(GL_CULL_FACE);
            ++calls;
            if (instances) *instances += range.merged ? long(b.items.size()) : long(range.count);
        }
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    return calls;
}

void SceneRenderer::updateParticles(RenderLists& lists, double dt) { m_particles.update(lists.emitters(), dt); }

void SceneRenderer::drawParticles(const View& v) {
    m_particleData.clear();
    m_particles.gather(m_particleData);
    m_stats.particles = m_particleData.size() / 8;
    if (m_particleData.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, m_particleVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_particleData.size() * sizeof(float)), m_particleData.data(),
                 GL_STREAM_DRAW);
    m_particle.use();
    glUniformMatrix4fv(m_particle.uniform("uViewProj"), 1, GL_FALSE, v.viewProj.m);
    uniform3(m_particle.uniform("uRight"), v.right);
    uniform3(m_particle.uniform("uUp"), v.up);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_quadVao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(m_stats.particles));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::drawMiniMap(const RenderLists& lists, MiniMap& map, int width, int height) {
    GameObject* target = map.target;
    if (!target || target->destroyed()) return;
    float scale = float(height) / 720.0f;
    int size = int(map.size * scale), margin = int(16 * scale), border = std::max(2, int(3 * scale));
    if (size < 8) return;
    // Top right, below the in-level buttons of the top bar (84 px of the 720 px canvas).
    int top = int(84 * scale);
    int x = width - margin - size, y = height - top - size;
    glEnable(GL_SCISSOR_TEST);
    glScissor(x - border, y - border, size + 2 * border, size + 2 * border);
    glClearColor(0.95f, 0.95f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(x, y, size, size);
    glClearColor(0.42f, 0.55f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(x, y, size, size);

    Vec3 at = target->position();
    float half = std::max(1.0f, map.range / 2);
    View v;
    v.eye = at + Vec3{0, 300, 0};
    v.forward = {0, -1, 0};
    v.view = view::lookAlong(v.eye, v.forward, {0, 0, 1});
    v.proj = view::ortho(-half, half, -half, half, 1, 600);
    v.viewProj = view::mul(v.proj, v.view);
    m_stats.miniMapDrawCalls = drawBatches(lists, v, Mat4{}, false, false, Pass::Map, nullptr);

    // The followed vehicle: an arrow head pointing where it drives.
    Vec3 f = target->rotation().forward();
    Vec3 flat = length(Vec3{f.x, 0, f.z}) > 1e-4f ? normalize(Vec3{f.x, 0, f.z}) : Vec3{0, 0, 1};
    Quat q = Quat::lookRotation(flat) * Quat::axisAngle({1, 0, 0}, 90 * kDegToRad);
    float s = half * 0.14f;
    Mat4 m = view::trs(at + Vec3{0, 50, 0}, q, {s, s * 1.6f, s * 0.2f});
    glBindBuffer(GL_ARRAY_BUFFER, m_markerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof m.m, m.m, GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    glUniform4f(m_surface.uniform("uColour"), 0.9f, 0.1f, 0.08f, 1);
    glUniform1i(m_surface.uniform("uHasTex"), 0);
    glUniform1f(m_surface.uniform("uTile"), 0);
    if (GpuMesh* cone = m_assets.mesh("cone")) drawBatch(*cone, m_markerVbo, 0, 1);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

void SceneRenderer::render(RenderLists& lists, int width, int height) {
    m_stats = {};
    lists.refresh();
    m_assets.updateMerged(lists);
    // Draw into whatever framebuffer the caller bound (the window or a RenderTarget).
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    m_targetFbo = GLuint(bound);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(m_light.horizon.x, m_light.horizon.y, m_light.horizon.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Camera* cam = lists.activeCamera();
    if (!cam || width <= 0 || height <= 0) {
        glBindVertexArray(0);
        return;
    }
    m_stats.hadCamera = true;
    View v = cameraView(*cam, width, height);
    Mat4 lightViewProj;
    bool shadows = m_opts.shadows && m_opts.shadowMapSize > 0;
    if (shadows) {
        lightViewProj = shadowMatrix(v);
        drawShadowMap(lists, lightViewProj);
        glViewport(0, 0, width, height);
    }
    m_stats.drawCalls = drawBatches(lists, v, lightViewProj, shadows, true, Pass::Main, &m_stats.instances, &v);
    drawParticles(v);
    if (m_opts.miniMap)
        if (MiniMap* map = lists.miniMap()) drawMiniMap(lists, *map, width, height);
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace engine
