// Draws the scene through OpenGL: the sun's shadow map, the sky, every batch of RenderLists as
// instanced draws, particles as billboards and the mini-map in the top right corner. Needs a
// current GL 3.3 core or GLES 3.0 context with the loader initialised (see GlWindow).
#pragma once

#include "engine/render/gl.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/render/render_lists.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/shader_program.hpp"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

struct RenderOptions {
    bool shadows = true;
    int shadowMapSize = 1024;
    bool softShadows = true;      // four filtered reads of the map a pixel instead of one
    float shadowRange = 34;       // half width of the shadowed square ahead of the camera, metres
    float shadowStep = 4;         // the square moves in steps of about this many metres
    bool keepStillShadows = true; // keep the map of casters unchanged for two frames while it holds
    float detailRange = 60;       // beyond this, merged copies of round meshes draw coarse, metres
    float coveredFaceRange = 14;  // beyond this, merged boxes leave out the faces neighbours cover
    float middleRange = 20;       // beyond this, merged crop draws half its clumps, metres
    long flushIndices = 30000;    // hand the driver the commands after this many indices (0: never)
    bool miniMap = true;
    // The 3D view is drawn at this share of the target's width and height (0.25 to 1) and
    // stretched over it; the mini-map and whatever is drawn after render() stay sharp.
    float renderScale = 1;
};

struct RenderStats {
    int drawCalls = 0; // instanced draws of the main view (sky and overlays excluded)
    int shadowDrawCalls = 0;
    int miniMapDrawCalls = 0;
    long instances = 0;               // instances drawn in the main view
    long culled = 0;                  // live instances outside the main view, not drawn
    long triangles[3] = {};           // triangles handed to the driver per pass (main, shadow, map)
    bool stillShadowsRedrawn = false; // the still casters' map was drawn anew this frame
    size_t particles = 0;
    bool hadCamera = false;
    int viewWidth = 0, viewHeight = 0; // pixels the 3D view was drawn at
};

// The sun and the air. Directions point towards the sun.
struct Lighting {
    Vec3 sunDir = normalize(Vec3{0.45f, 0.78f, -0.42f});
    Vec3 sunColour{0.98f, 0.92f, 0.80f};
    Vec3 skyAmbient{0.44f, 0.50f, 0.60f};
    Vec3 groundAmbient{0.30f, 0.27f, 0.22f};
    Vec3 zenith{0.30f, 0.55f, 0.92f};
    Vec3 horizon{0.78f, 0.87f, 0.96f};
    float fogDensity = 1.0f / 260;
};

class SceneRenderer {
public:
    SceneRenderer(bool gles, RenderOptions opts = {});
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Advances the particles by dt seconds of scaled time.
    void updateParticles(RenderLists& lists, double dt);
    // Draws into the bound framebuffer of width x height pixels.
    void render(RenderLists& lists, int width, int height);

    const RenderStats& stats() const { return m_stats; }
    RenderOptions& options() { return m_opts; }
    Lighting& lighting() { return m_light; }
    ParticleSystem& particles() { return m_particles; }

private:
    enum class Pass { Main = 0, Shadow = 1, Map = 2 };
    // A run of one batch's instances in the pass's instance buffer, or (merged) a run of indices
    // of the batch's merged geometry.
    struct DrawRange {
        size_t batch;
        GLsizei first, count;
        bool merged = false;
        bool coarse = false;  // the mesh's coarse stand-in
        float distance = 0;   // from the eye to the nearest of its bounding spheres
        long instances = 0;   // copies drawn
        float size = 0;       // radius of the largest instance (instanced runs only)
        int level = 0;        // merged: the level of detail (kDetailLevels)
        int chunk = 0;        // merged: the square (MergedMesh::chunks)
        bool shadowed = true; // may lie in the shadowed square (merged squares are tested)
    };
    struct View {
        Mat4 view, proj, viewProj;
        Vec3 eye, forward, right, up;
        float tanX = 1, tanY = 1;
    };

    // Gathers the instances of the batches the pass draws that lie in the view volume of
    // viewProj into the pass's instance buffer.
    void collect(const RenderLists& lists, const Mat4& viewProj, const Vec3& eye, Pass pass,
                 std::vector<DrawRange>& out);
    View cameraView(const Camera& cam, int width, int height) const;
    Mat4 shadowMatrix(const View& v) const;
    void drawShadowMap(const RenderLists& lists, const Mat4& lightViewProj, const Vec3& eye);
    void drawSky(const View& v);
    int drawBatches(const RenderLists& lists, const View& v, const Mat4& lightViewProj, bool shadows,
                    bool fog, Pass pass, long* instances, const View* sky = nullptr);
    void drawBatch(GpuMesh& mesh, GLuint buffer, GLsizei first, GLsizei count);
    void drawRange(const RenderBatch& b, const DrawRange& r, Pass pass);
    void submitted(long indices, Pass pass);
    void drawParticles(const View& v);
    void drawMiniMap(const RenderLists& lists, MiniMap& map, int width, int height);
    // Stretches a view drawn below full size over the caller's framebuffer and binds that again.
    void finishView(int width, int height);

    bool m_gles;
    RenderOptions m_opts;
    Lighting m_light;
    RenderStats m_stats;
    // Variants of the surface program (see scene_shaders.hpp), built on first use.
    enum SurfaceFlag { kPlane = 1, kTextured = 2, kWorld = 4, kShadowed = 8, kSoft = 16 };
    static constexpr int kSurfaceVariants = 32;
    // What every surface program of a pass reads the same.
    struct PassUniforms {
        Mat4 viewProj, lightViewProj;
        Vec3 eye;
        float fogDensity = 0;
    };
    ShaderProgram& surface(int flags);
    // Makes the variant current with the pass's uniforms set; returns it.
    ShaderProgram& useSurface(int flags);

    std::unique_ptr<ShaderProgram> m_surfaces[kSurfaceVariants];
    PassUniforms m_passUniforms;
    int m_surfaceInUse = -1; // variant current with the pass's uniforms, or -1
    // The side planes of the shadowed square (a, b, c, d pointing inwards), for the main pass.
    float m_shadowPlanes[4][4] = {};
    bool m_shadowSquare = false; // the main pass reads a shadow map
    bool inShadow(const float centre[3], float radius) const;
    long m_pendingIndices = 0; // drawn since the last flush
    ShaderProgram m_depth, m_depthWorld, m_sky, m_particle;
    RenderAssets m_assets;
    GLuint m_stream[3] = {0, 0, 0}; // instance buffers of the passes
    GLsizeiptr m_streamCapacity[3] = {0, 0, 0};
    GLuint m_identityVbo = 0; // one identity matrix, the instance of merged geometry
    std::vector<float> m_scratch;
    std::vector<DrawRange> m_ranges;
    // The map of the still casters (batches unchanged for two frames), kept while its key
    // holds. The casters that move are drawn into it each frame over a rectangle saved in
    // m_shadow first, put back the next frame.
    struct ShadowTarget {
        GLuint fbo = 0, tex = 0;
    };
    void ensureShadowTarget(ShadowTarget& t, int size);
    ShadowTarget m_stillShadow, m_shadow;
    bool m_dirty = false;    // m_stillShadow holds moving casters inside m_dirtyRect
    int m_dirtyRect[4] = {}; // texels: x0, y0, x1, y1
    uint64_t m_stillKey = 0;
    static bool still(const RenderBatch& b) { return b.stillFrames >= 2; }
    bool m_stillValid = false;
    GLuint m_targetFbo = 0;                 // what the caller bound: the frame ends up there
    GLuint m_viewFbo = 0;                   // where the 3D view is drawn: the target or m_scaled
    std::unique_ptr<RenderTarget> m_scaled; // the 3D view below full size
    int m_shadowSize = 0;
    GLuint m_emptyVao = 0;
    GLuint m_quadVao = 0, m_quadVbo = 0, m_particleVbo = 0;
    GLuint m_markerVbo = 0;
    ParticleSystem m_particles;
    std::vector<float> m_particleData;
    std::vector<size_t> m_order; // batch drawing order of the frame
};

} // namespace engine
