#include "engine/render/scene_renderer.hpp"

#include "engine/render/scene_shaders.hpp"
#include "engine/render/view_math.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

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
    if (mesh == "box" || mesh == "crop") return 0.867f;
    if (mesh == "sphere") return 0.5f;
    return 0.708f; // cylinder, cone, plane, wheel
}

// The largest scale along the axes of the column-major matrix m.
float largestScale(const float* m) {
    return std::sqrt(
        std::max({m[0] * m[0] + m[1] * m[1] + m[2] * m[2], m[4] * m[4] + m[5] * m[5] + m[6] * m[6],
                  m[8] * m[8] + m[9] * m[9] + m[10] * m[10]}));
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

void uniform3(GLint loc, const Vec3& v) {
    glUniform3f(loc, v.x, v.y, v.z);
}

} // namespace

SceneRenderer::SceneRenderer(bool gles, RenderOptions opts) : m_gles(gles), m_opts(opts) {
    // The surface variants are built on first use: a frame of the menu needs two or three.
    m_depth.build("depth", shaders::kDepthVertex, shaders::kDepthFragment, gles);
    const std::string depthWorld = std::string("#define WORLD\n") + shaders::kDepthVertex;
    m_depthWorld.build("depth world", depthWorld.c_str(), shaders::kDepthFragment, gles);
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
    for (int i = 0; i < 4; ++i)
        glVertexAttrib4f(3 + i, i == 0, i == 1, i == 2, i == 3);
    const Mat4 identity;
    glGenBuffers(1, &m_identityVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_identityVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof identity.m, identity.m, GL_STATIC_DRAW);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(3, m_stream);
    glDeleteBuffers(1, &m_identityVbo);
    for (ShadowTarget* t : {&m_stillShadow, &m_shadow}) {
        if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
        if (t->tex) glDeleteTextures(1, &t->tex);
    }
    glDeleteVertexArrays(1, &m_emptyVao);
    glDeleteVertexArrays(1, &m_quadVao);
    glDeleteBuffers(1, &m_quadVbo);
    glDeleteBuffers(1, &m_particleVbo);
    glDeleteBuffers(1, &m_markerVbo);
}

ShaderProgram& SceneRenderer::surface(int flags) {
    std::unique_ptr<ShaderProgram>& p = m_surfaces[flags & (kSurfaceVariants - 1)];
    if (!p) {
        std::string defines, name = "surface";
        const std::pair<int, const char*> names[] = {{kPlane, "PLANE"},
                                                     {kTextured, "TEXTURED"},
                                                     {kWorld, "WORLD"},
                                                     {kShadowed, "SHADOWS"},
                                                     {kSoft, "SOFT_SHADOWS"}};
        for (auto [flag, define] : names)
            if (flags & flag) {
                defines += std::string("#define ") + define + "\n";
                name += std::string(" ") + define;
            }
        auto built = std::make_unique<ShaderProgram>();
        built->build(name, (defines + shaders::kSurfaceVertex).c_str(),
                     (defines + shaders::kSurfaceFragment).c_str(), m_gles);
        p = std::move(built);
    }
    return *p;
}

bool SceneRenderer::inShadow(const float centre[3], float radius) const {
    if (!m_shadowSquare) return false;
    for (const auto& p : m_shadowPlanes)
        if (p[0] * centre[0] + p[1] * centre[1] + p[2] * centre[2] + p[3] < -radius) return false;
    return true;
}

ShaderProgram& SceneRenderer::useSurface(int flags) {
    ShaderProgram& s = surface(flags);
    if (m_surfaceInUse == flags) return s;
    m_surfaceInUse = flags;
    const PassUniforms& u = m_passUniforms;
    s.use();
    glUniformMatrix4fv(s.uniform("uViewProj"), 1, GL_FALSE, u.viewProj.m);
    glUniformMatrix4fv(s.uniform("uLightViewProj"), 1, GL_FALSE, u.lightViewProj.m);
    glUniform1i(s.uniform("uTex"), 0);
    glUniform1i(s.uniform("uShadowMap"), 1);
    glUniform1f(s.uniform("uShadowTexel"), 1.0f / float(std::max(1, m_opts.shadowMapSize)));
    uniform3(s.uniform("uSunDir"), m_light.sunDir);
    uniform3(s.uniform("uSunColour"), m_light.sunColour);
    uniform3(s.uniform("uSkyAmbient"), m_light.skyAmbient);
    uniform3(s.uniform("uGroundAmbient"), m_light.groundAmbient);
    uniform3(s.uniform("uFogColour"), m_light.horizon);
    glUniform1f(s.uniform("uFogDensity"), u.fogDensity);
    uniform3(s.uniform("uEye"), u.eye);
    return s;
}

void SceneRenderer::collect(const RenderLists& lists, const Mat4& viewProj, const Vec3& eye, Pass pass,
                            std::vector<DrawRange>& out) {
    out.clear();
    m_scratch.clear();
    Plane planes[6];
    frustumPlanes(viewProj, planes);
    // For the shadow map only the sides count: whatever lies towards the sun or beyond the
    // square along the light's direction still casts or receives inside the depth range.
    const int planeCount = pass == Pass::Shadow ? 4 : 6;
    auto outside = [&](float x, float y, float z, float r) {
        for (int p = 0; p < planeCount; ++p)
            if (planes[p].a * x + planes[p].b * y + planes[p].c * z + planes[p].d < -r) return true;
        return false;
    };
    auto distance = [&](float x, float y, float z, float r) {
        float dx = x - eye.x, dy = y - eye.y, dz = z - eye.z;
        return std::max(0.0f, std::sqrt(dx * dx + dy * dy + dz * dz) - r);
    };
    // Shadows and the small top-down map do not show the difference.
    const bool alwaysCoarse = pass != Pass::Main;
    long culled = 0;
    const auto& batches = lists.batches();
    for (size_t bi = 0; bi < batches.size(); ++bi) {
        const RenderBatch& b = batches[bi];
        if (b.items.empty() || !m_assets.mesh(b.mesh)) continue;
        if (pass == Pass::Shadow &&
            (!b.castShadows || b.mesh == "plane" || (b.material && b.material->colour.a < 0.99f)))
            continue;
        if (const MergedMesh* mm = m_assets.merged(b)) {
            // Squares in view, each drawn on its own from its own buffers: in the main view
            // nearest first, so that the depth test spares the pixels behind. Within a square
            // neighbouring facing groups join one draw (in the shadow map and the top-down map,
            // the whole level).
            const bool join = pass != Pass::Main;
            size_t run = out.size(); // the run the next square may extend, if it is out.back()
            const float middleFrom = mm->middle == MiddleLevel::CoveredFaces ? m_opts.coveredFaceRange
                                     : mm->middle == MiddleLevel::MiddleMesh ? m_opts.middleRange
                                                                             : 1e30f;
            const float farFrom = mm->middle == MiddleLevel::CoveredFaces ? middleFrom : m_opts.detailRange;
            for (size_t ci = 0; ci < mm->chunks.size(); ++ci) {
                const MergedChunk& c = mm->chunks[ci];
                if (outside(c.centre[0], c.centre[1], c.centre[2], c.radius)) {
                    run = out.size() + 1;
                    continue;
                }
                float d = distance(c.centre[0], c.centre[1], c.centre[2], c.radius);
                const int level = alwaysCoarse || d > farFrom ? 2 : d > middleFrom ? 1 : 0;
                if (c.count[level] == 0) continue;
                // Squares wholly outside the shadowed square read no shadow map.
                const bool shadowed = pass == Pass::Main && inShadow(c.centre, c.radius);
                // The main view leaves out the groups of axis faces it sees from behind (the
                // shadow map and the top-down map, orthographic, draw them all).
                GLsizei pieces[kFaceGroups][2];
                int pieceCount = 0;
                if (pass == Pass::Main) {
                    const float eyeAt[3] = {eye.x, eye.y, eye.z};
                    for (int g = 0; g < kFaceGroups; ++g) {
                        if (c.groupCount[level][g] == 0) continue;
                        if (g > 0) {
                            const float e = eyeAt[(g - 1) / 2], plane = c.facePlane[level][g];
                            if ((g % 2) ? e <= plane : e >= plane) continue;
                        }
                        if (pieceCount > 0 &&
                            pieces[pieceCount - 1][0] + pieces[pieceCount - 1][1] == c.groupFirst[level][g])
                            pieces[pieceCount - 1][1] += c.groupCount[level][g];
                        else
                            pieces[pieceCount][0] = c.groupFirst[level][g],
                            pieces[pieceCount++][1] = c.groupCount[level][g];
                    }
                } else {
                    pieces[0][0] = c.first[level], pieces[0][1] = c.count[level];
                    pieceCount = 1;
                }
                for (int k = 0; k < pieceCount; ++k) {
                    const GLsizei first = pieces[k][0], count = pieces[k][1];
                    const long items = k == 0 ? c.items : 0; // copies counted once per square
                    if (run + 1 == out.size()) {
                        DrawRange& last = out.back();
                        if ((join || k > 0) && last.chunk == int(ci) && last.level == level &&
                            last.shadowed == shadowed && last.first + last.count == first) {
                            last.count += count;
                            last.distance = std::min(last.distance, d);
                            last.instances += items;
                            continue;
                        }
                    }
                    DrawRange r{bi, first, count, true, level == 2, d, items};
                    r.level = level;
                    r.shadowed = shadowed;
                    r.chunk = int(ci);
                    out.push_back(r);
                    run = out.size() - 1;
                }
            }
            continue;
        }
        // Copies drawn one by one: in the main view those beyond `detailRange` draw the coarse
        // mesh, as merged ones do (a run of near copies, then one of far ones).
        const float radius = meshRadius(b.mesh);
        const bool split = !alwaysCoarse && m_assets.coarseMesh(b.mesh) != m_assets.mesh(b.mesh);
        for (int far = 0; far < (split ? 2 : 1); ++far) {
            const GLsizei first = GLsizei(m_scratch.size() / 16);
            float nearest = 1e30f, largest = 0;
            for (size_t i = 0; i < b.items.size(); ++i) {
                const float* m = &b.matrices[i * 16];
                float r = radius * largestScale(m);
                if (outside(m[12], m[13], m[14], r)) {
                    culled += far == 0;
                    continue;
                }
                const float d = distance(m[12], m[13], m[14], r);
                if (split && (d > m_opts.detailRange) != (far == 1)) continue;
                nearest = std::min(nearest, d);
                largest = std::max(largest, r);
                m_scratch.insert(m_scratch.end(), m, m + 16);
            }
            GLsizei count = GLsizei(m_scratch.size() / 16) - first;
            if (count > 0)
                out.push_back({bi, first, count, false, alwaysCoarse || far == 1, nearest, count, largest});
        }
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
    v.proj = Mat4::perspective(fov, aspect, std::max(0.01f, cam.zNear), std::max(cam.zNear + 0.1f, cam.zFar));
    v.viewProj = v.proj * v.view;
    v.tanY = std::tan(fov / 2);
    v.tanX = v.tanY * aspect;
    return v;
}

Mat4 SceneRenderer::shadowMatrix(const View& v) const {
    // A square of the ground in front of the camera. It moves in whole steps of shadow-map
    // texels: shadows then do not shimmer while the camera moves, and between two steps the map
    // of the still casters stays as it is.
    Vec3 flat = normalize(Vec3{v.forward.x, 0, v.forward.z});
    Vec3 centre = v.eye + flat * (m_opts.shadowRange * 0.6f);
    centre.y = 0;
    Mat4 lightView = view::lookAlong({0, 0, 0}, -m_light.sunDir, {0, 1, 0});
    Vec3 c = lightView.transformPoint(centre);
    float half = m_opts.shadowRange;
    float texel = 2 * half / float(std::max(1, m_opts.shadowMapSize));
    float step = texel * std::max(1.0f, std::round(m_opts.shadowStep / texel));
    c.x = std::round(c.x / step) * step;
    c.y = std::round(c.y / step) * step;
    c.z = std::round(c.z / step) * step;
    float d = -c.z;
    Mat4 proj = Mat4::orthographic(c.x - half, c.x + half, c.y - half, c.y + half, d - 150, d + 150);
    return proj * lightView;
}

void SceneRenderer::drawBatch(GpuMesh& m, GLuint buffer, GLsizei first, GLsizei count) {
    glBindVertexArray(m.vao);
    setInstanceAttribs(buffer, first);
    glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr, count);
}

void SceneRenderer::drawRange(const RenderBatch& b, const DrawRange& r, Pass pass) {
    if (r.merged) {
        // Merged geometry is already in world space: its VAO leaves the instance matrix
        // attributes off, so they read the identity set once in the constructor.
        const GpuMesh& m = m_assets.merged(b)->chunks[size_t(r.chunk)].mesh;
        glBindVertexArray(m.vao);
        glDrawElementsInstanced(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(size_t(r.first) * sizeof(uint32_t)), 1);
        submitted(r.count, pass);
        return;
    }
    GpuMesh* m = r.coarse ? m_assets.coarseMesh(b.mesh) : m_assets.mesh(b.mesh);
    if (!m) return;
    drawBatch(*m, m_stream[int(pass)], r.first, r.count);
    submitted(long(m->count) * r.count, pass);
}

void SceneRenderer::submitted(long indices, Pass pass) {
    m_stats.triangles[int(pass)] += indices / 3;
    // The software rasteriser starts on the pixels only once the commands are flushed: handing
    // them over in pieces lets its threads draw while this one goes on sorting triangles.
    m_pendingIndices += indices;
    if (m_opts.flushIndices > 0 && m_pendingIndices >= m_opts.flushIndices) {
        glFlush();
        m_pendingIndices = 0;
    }
}

void SceneRenderer::ensureShadowTarget(ShadowTarget& t, int size) {
    if (!t.tex) glGenTextures(1, &t.tex);
    glBindTexture(GL_TEXTURE_2D, t.tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    // Read through the hardware's compare: linear filtering then blends the four nearest texels'
    // results (percentage-closer filtering) in one read.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!t.fbo) glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.tex, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

void SceneRenderer::drawShadowMap(const RenderLists& lists, const Mat4& lightViewProj, const Vec3& eye) {
    int size = m_opts.shadowMapSize;
    if (m_shadowSize != size) {
        ensureShadowTarget(m_stillShadow, size);
        ensureShadowTarget(m_shadow, size);
        m_shadowSize = size;
        m_stillValid = false;
        m_dirty = false;
    }
    // Planes are the ground and flat decals: they receive shadows but have nothing to cast.
    collect(lists, lightViewProj, eye, Pass::Shadow, m_ranges);
    // Batches unchanged for two frames go into the kept map; what it holds is named by the
    // square and the batches' serials, generations and ranges in view.
    uint64_t key = 1469598103934665603ull;
    auto mix = [&key](uint64_t v) { key = (key ^ v) * 1099511628211ull; };
    bool moving = false;
    for (float f : lightViewProj.m) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        mix(bits);
    }
    for (const DrawRange& r : m_ranges) {
        const RenderBatch& b = lists.batches()[r.batch];
        if (!still(b)) {
            moving = true;
            continue;
        }
        mix(b.serial);
        mix(b.generation);
        mix(r.merged ? uint64_t(r.first) << 32 | uint32_t(r.count) : uint64_t(r.count));
    }
    const bool keep = m_opts.keepStillShadows;
    auto begin = [&](const ShadowTarget& t) {
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glViewport(0, 0, size, size);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        // Casters are closed solids (planes cast none), so the faces towards the sun are the
        // nearest anyway: leaving out the far ones gives the same map for half the triangles.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
    };
    // Draws the still casters or the moving ones (all of them when nothing is kept).
    auto draw = [&](bool stillOnes) {
        for (int merged = 0; merged < 2; ++merged) {
            ShaderProgram& p = merged ? m_depthWorld : m_depth;
            p.use();
            glUniformMatrix4fv(p.uniform("uLightViewProj"), 1, GL_FALSE, lightViewProj.m);
            for (const DrawRange& r : m_ranges) {
                const RenderBatch& b = lists.batches()[r.batch];
                if (r.merged != bool(merged) || (keep && still(b) != stillOnes)) continue;
                drawRange(b, r, Pass::Shadow);
                ++m_stats.shadowDrawCalls;
            }
        }
    };
    auto copyRect = [&](const ShadowTarget& from, const ShadowTarget& to, const int r[4]) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.fbo);
        glBlitFramebuffer(r[0], r[1], r[2], r[3], r[0], r[1], r[2], r[3], GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    };
    if (!keep || !m_stillValid || key != m_stillKey) {
        begin(m_stillShadow);
        glClear(GL_DEPTH_BUFFER_BIT);
        draw(true);
        m_stillKey = key;
        m_stillValid = keep;
        m_dirty = false;
        m_stats.stillShadowsRedrawn = true;
    } else if (m_dirty) {
        // Last frame's moving casters out again.
        copyRect(m_shadow, m_stillShadow, m_dirtyRect);
        m_dirty = false;
    }
    if (keep && moving) {
        // The moving casters go into the kept map itself, over a square of it saved first: their
        // shadows fall within their own outline as the sun sees it.
        const float* lvp = lightViewProj.m;
        const float toTexels =
            std::sqrt(lvp[0] * lvp[0] + lvp[4] * lvp[4] + lvp[8] * lvp[8]) * float(size) / 2;
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (const DrawRange& r : m_ranges) {
            if (r.merged || still(lists.batches()[r.batch])) continue;
            const float radius = meshRadius(lists.batches()[r.batch].mesh);
            for (GLsizei i = r.first; i < r.first + r.count; ++i) {
                const float* m = &m_scratch[size_t(i) * 16];
                const float reach = radius * largestScale(m) * toTexels + 2;
                for (int k = 0; k < 2; ++k) {
                    const float ndc = lvp[k] * m[12] + lvp[4 + k] * m[13] + lvp[8 + k] * m[14] + lvp[12 + k];
                    const float at = (ndc * 0.5f + 0.5f) * float(size);
                    lo[k] = std::min(lo[k], at - reach);
                    hi[k] = std::max(hi[k], at + reach);
                }
            }
        }
        int rect[4] = {std::max(0, int(std::floor(lo[0]))), std::max(0, int(std::floor(lo[1]))),
                       std::min(size, int(std::ceil(hi[0]))), std::min(size, int(std::ceil(hi[1])))};
        if (rect[0] < rect[2] && rect[1] < rect[3]) {
            copyRect(m_stillShadow, m_shadow, rect);
            std::copy(rect, rect + 4, m_dirtyRect);
            m_dirty = true;
            begin(m_stillShadow);
            draw(false);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, m_viewFbo);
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

int SceneRenderer::drawBatches(const RenderLists& lists, const View& v, const Mat4& lightViewProj,
                               bool shadows, bool fog, Pass pass, long* instances, const View* sky) {
    int calls = 0;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    m_shadowSquare = shadows && pass == Pass::Main;
    if (m_shadowSquare) {
        Plane planes[6];
        frustumPlanes(lightViewProj, planes);
        for (int i = 0; i < 4; ++i)
            m_shadowPlanes[i][0] = planes[i].a, m_shadowPlanes[i][1] = planes[i].b,
            m_shadowPlanes[i][2] = planes[i].c, m_shadowPlanes[i][3] = planes[i].d;
    }
    collect(lists, v.viewProj, v.eye, pass, m_ranges);
    m_passUniforms = {v.viewProj, lightViewProj, v.eye, fog ? m_light.fogDensity : 0.0f};
    m_surfaceInUse = -1;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows ? m_stillShadow.tex : 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    // Opaque solids front to back so the depth test spares the pixels behind them, then planes
    // (fields, then the ground under them), which the solids cover in part; then see-through
    // batches back to front, blended over them without writing depth.
    auto isPlane = [&](const DrawRange& r) { return lists.batches()[r.batch].mesh == "plane"; };
    auto seeThrough = [&](const DrawRange& r) {
        const Material* mat = lists.batches()[r.batch].material;
        return mat && mat->colour.a < 0.99f;
    };
    m_order.resize(m_ranges.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = i;
    std::stable_sort(m_order.begin(), m_order.end(), [&](size_t x, size_t y) {
        const DrawRange &a = m_ranges[x], &b = m_ranges[y];
        bool ta = seeThrough(a), tb = seeThrough(b);
        if (ta != tb) return tb;
        if (ta) return a.distance > b.distance;
        bool pa = isPlane(a), pb = isPlane(b);
        if (pa != pb) return pb;
        // Small planes (fields, paths, decals) before the large ground they lie on.
        return pa ? a.size < b.size : a.distance < b.distance;
    });
    for (int blended = 0; blended < 2; ++blended) {
        if (blended == 1 && sky) {
            drawSky(*sky);
            m_surfaceInUse = -1;
        }
        if (blended == 1) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        for (size_t index : m_order) {
            const DrawRange& range = m_ranges[index];
            const RenderBatch& b = lists.batches()[range.batch];
            Colour c = b.material ? b.material->colour : Colour{};
            if (seeThrough(range) != (blended == 1)) continue;
            // Planes are seen from both sides (flags, signs, panels turned away).
            if (b.mesh == "plane") glDisable(GL_CULL_FACE);
            float tile = 0;
            GLuint tex = (b.material && !b.material->texture.empty())
                             ? m_assets.texture(b.material->texture, tile)
                             : 0;
            // The crop's busy stalks hide a shadow's edge: one filtered read of the map does.
            const bool shadowed = shadows && range.shadowed;
            const bool soft = shadowed && m_opts.softShadows && b.mesh != "crop";
            ShaderProgram& program =
                useSurface((b.mesh == "plane" ? kPlane : 0) | (tex ? kTextured : 0) |
                           (range.merged ? kWorld : 0) | (shadowed ? kShadowed : 0) | (soft ? kSoft : 0));
            glUniform4f(program.uniform("uColour"), c.r, c.g, c.b, c.a);
            glUniform1f(program.uniform("uTile"), tile);
            glBindTexture(GL_TEXTURE_2D, tex);
            drawRange(b, range, pass);
            if (b.mesh == "plane") glEnable(GL_CULL_FACE);
            ++calls;
            if (instances) *instances += range.instances;
        }
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    return calls;
}

void SceneRenderer::updateParticles(RenderLists& lists, double dt) {
    m_particles.update(lists.emitters(), dt);
}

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
    v.proj = Mat4::orthographic(-half, half, -half, half, 1, 600);
    v.viewProj = v.proj * v.view;
    m_stats.miniMapDrawCalls = drawBatches(lists, v, Mat4{}, false, false, Pass::Map, nullptr);

    // The followed vehicle: an arrow head pointing where it drives.
    Vec3 f = target->rotation().forward();
    Vec3 flat = length(Vec3{f.x, 0, f.z}) > 1e-4f ? normalize(Vec3{f.x, 0, f.z}) : Vec3{0, 0, 1};
    Quat q = Quat::lookRotation(flat) * Quat::axisAngle({1, 0, 0}, 90 * kDegToRad);
    float s = half * 0.14f;
    Mat4 m = Mat4::trs(at + Vec3{0, 50, 0}, q, {s, s * 1.6f, s * 0.2f});
    glBindBuffer(GL_ARRAY_BUFFER, m_markerVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof m.m, m.m, GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    ShaderProgram& program = useSurface(0);
    glUniform4f(program.uniform("uColour"), 0.9f, 0.1f, 0.08f, 1);
    glUniform1f(program.uniform("uTile"), 0);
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
    m_targetFbo = m_viewFbo = GLuint(bound);
    // Below full size the view goes into a smaller target first, stretched over the caller's.
    int vw = width, vh = height;
    const float scale = std::clamp(m_opts.renderScale, 0.25f, 1.0f);
    if (scale < 0.999f && width > 0 && height > 0) {
        vw = std::max(1, int(std::lround(float(width) * scale)));
        vh = std::max(1, int(std::lround(float(height) * scale)));
        if (!m_scaled || m_scaled->width() != vw || m_scaled->height() != vh)
            m_scaled = std::make_unique<RenderTarget>(vw, vh);
        m_viewFbo = m_scaled->fbo();
        glBindFramebuffer(GL_FRAMEBUFFER, m_viewFbo);
    } else {
        m_scaled.reset();
    }
    m_stats.viewWidth = vw;
    m_stats.viewHeight = vh;
    glViewport(0, 0, vw, vh);
    glDepthMask(GL_TRUE);
    glClearColor(m_light.horizon.x, m_light.horizon.y, m_light.horizon.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Camera* cam = lists.activeCamera();
    if (!cam || width <= 0 || height <= 0) {
        finishView(width, height);
        glBindVertexArray(0);
        return;
    }
    m_stats.hadCamera = true;
    View v = cameraView(*cam, vw, vh);
    Mat4 lightViewProj;
    bool shadows = m_opts.shadows && m_opts.shadowMapSize > 0;
    if (shadows) {
        lightViewProj = shadowMatrix(v);
        drawShadowMap(lists, lightViewProj, v.eye);
        glViewport(0, 0, vw, vh);
    }
    m_stats.drawCalls =
        drawBatches(lists, v, lightViewProj, shadows, true, Pass::Main, &m_stats.instances, &v);
    drawParticles(v);
    finishView(width, height);
    if (m_opts.miniMap)
        if (MiniMap* map = lists.miniMap()) drawMiniMap(lists, *map, width, height);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::finishView(int width, int height) {
    if (m_viewFbo == m_targetFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_viewFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_targetFbo);
    glBlitFramebuffer(0, 0, m_scaled->width(), m_scaled->height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, m_targetFbo);
    glViewport(0, 0, width, height);
    // The mini-map tests depth in its own square, cleared there; the rest needs none.
}

} // namespace engine
