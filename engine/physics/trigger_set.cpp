/*
 * Finds which boxes overlap a trigger and turns changes since the previous step into leave and
 * enter events. Boxes that belong to a body are movers, measured afresh each step; the others sit
 * in a grid over x and z, or in a separate list when they span too many cells. detect() tests
 * movers against each other and against nearby statics, then compares the sorted result with the
 * pairs it kept from last time. Slots are reused, so pairs and events carry generation numbers
 * that tell a box from a later one with the same id.
 */
#include "engine/physics/trigger_set.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine::physics {

namespace {
float& at(Vec3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
float at(const Vec3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
} // namespace

// A separating axis test: the boxes are apart if their projections are disjoint on one of 15 axes,
// the three faces of each box and nine edge cross products. Mere contact is not overlap: cubes of
// half size 0.5 with centres 1 apart give 1 >= 0.5 + 0.5.
bool overlaps(const Obb& a, const Obb& b) {
    constexpr float eps = 1e-6f;
    float R[3][3], AR[3][3], T[3];
    Vec3 d = b.center - a.center;
    for (int i = 0; i < 3; ++i) {
        T[i] = dot(d, a.axis[i]);
        for (int j = 0; j < 3; ++j) {
            // R holds b's axes, and T the centre offset, in a's frame, so the tests below need no
            // further world vectors.
            R[i][j] = dot(a.axis[i], b.axis[j]);
            AR[i][j] = std::fabs(R[i][j]);
        }
    }
    const float ah[3] = {a.half.x, a.half.y, a.half.z};
    const float bh[3] = {b.half.x, b.half.y, b.half.z};
    for (int i = 0; i < 3; ++i) {
        float rb = bh[0] * AR[i][0] + bh[1] * AR[i][1] + bh[2] * AR[i][2];
        if (std::fabs(T[i]) >= ah[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ah[0] * AR[0][j] + ah[1] * AR[1][j] + ah[2] * AR[2][j];
        float t = T[0] * R[0][j] + T[1] * R[1][j] + T[2] * R[2][j];
        if (std::fabs(t) >= ra + bh[j]) return false;
    }
    // Edge cross products a_i x b_j; near-parallel edges give a null axis, kept safe by eps.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            AR[i][j] += eps;
    // On the axis a_i x b_j, the half sizes along a_i and b_j drop out, leaving the other two of
    // each box. For i = 0 those are 1 and 2.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ah[i1] * AR[i2][j] + ah[i2] * AR[i1][j];
            float rb = bh[j1] * AR[i][j2] + bh[j2] * AR[i][j1];
            float t = T[i2] * R[i1][j] - T[i1] * R[i2][j];
            if (std::fabs(t) >= ra + rb) return false;
        }
    }
    return true;
}

Obb worldBox(const BoxCollider& box) {
    Mat4 m = box.owner().worldMatrix();
    Obb o;
    o.center = m.transformPoint(box.center);
    for (int k = 0; k < 3; ++k) {
        // The column's length is the scale along that axis: size 4 and length 1.5 give a half size
        // of 3. A zero scale gives a half size of 0 and a substitute unit axis, avoiding a
        // division by zero.
        Vec3 col{m.m[4 * k], m.m[4 * k + 1], m.m[4 * k + 2]};
        float len = length(col);
        o.axis[k] = len > 0 ? col / len : Vec3{k == 0 ? 1.f : 0.f, k == 1 ? 1.f : 0.f, k == 2 ? 1.f : 0.f};
        at(o.half, k) = std::fabs(at(box.size, k)) * 0.5f * len;
    }
    return o;
}

bool TriggerSet::Pair::operator<(const Pair& o) const {
    // Sorting and the merge in detect() rely on this order agreeing with ==. Generations take
    // part, so a reused id makes a different pair.
    return std::tie(a, b, ga, gb) < std::tie(o.a, o.b, o.ga, o.gb);
}
bool TriggerSet::Pair::operator==(const Pair& o) const {
    return a == o.a && b == o.b && ga == o.ga && gb == o.gb;
}

TriggerSet::Id TriggerSet::add(BoxCollider& box, uintptr_t body, bool moving) {
    Id id;
    if (!m_free.empty()) {
        id = m_free.back();
        m_free.pop_back();
    } else {
        id = static_cast<Id>(m_entries.size());
        m_entries.emplace_back();
    }
    Entry& e = m_entries[id];
    // The generation survives the reset of the slot, so events made for its former box do not
    // match the new one.
    uint32_t gen = e.gen + 1;
    e = Entry{};
    e.gen = gen;
    e.box = &box;
    e.obj = &box.owner();
    e.body = body;
    e.live = true;
    e.trigger = box.trigger;
    e.moving = moving;
    // Must come before gridInsert(), which picks cells from the bounds measured here.
    measure(e);
    if (moving)
        m_movers.push_back(id);
    else
        gridInsert(id);
    return id;
}

void TriggerSet::remove(Id id) {
    Entry& e = m_entries[id];
    if (!e.live) return;
    if (e.moving)
        m_movers.erase(std::find(m_movers.begin(), m_movers.end(), id));
    else
        gridErase(id);
    // The pairs are dropped without a leave event. Erasing keeps the rest sorted, as the merge in
    // detect() needs.
    std::erase_if(m_pairs, [id](const Pair& p) { return p.a == id || p.b == id; });
    e.live = false;
    e.box = nullptr;
    e.obj = nullptr;
    ++e.gen;
    m_free.push_back(id);
}

void TriggerSet::measure(Entry& e) {
    e.version = e.obj->placementVersion();
    e.obb = worldBox(*e.box);
    // Axis-aligned bounds of the turned box: a cube of half size 1 turned 45 degrees about y
    // reaches 0.707 + 0.707 = 1.414 along x.
    Vec3 ext;
    for (int i = 0; i < 3; ++i)
        at(ext, i) = std::fabs(at(e.obb.axis[0], i)) * e.obb.half.x +
                     std::fabs(at(e.obb.axis[1], i)) * e.obb.half.y +
                     std::fabs(at(e.obb.axis[2], i)) * e.obb.half.z;
    e.aabb.lo = e.obb.center - ext;
    e.aabb.hi = e.obb.center + ext;
}

void TriggerSet::gridInsert(Id id) {
    Entry& e = m_entries[id];
    // floor, not truncation, so that coordinates just below zero fall in cell -1 instead of
    // sharing cell 0. The range is stored because gridErase() must find the same cells after the
    // box has moved.
    e.cx0 = static_cast<int>(std::floor(e.aabb.lo.x / kCell));
    e.cz0 = static_cast<int>(std::floor(e.aabb.lo.z / kCell));
    e.cx1 = static_cast<int>(std::floor(e.aabb.hi.x / kCell));
    e.cz1 = static_cast<int>(std::floor(e.aabb.hi.z / kCell));
    long cells = static_cast<long>(e.cx1 - e.cx0 + 1) * (e.cz1 - e.cz0 + 1);
    e.large = cells > kMaxCells;
    if (e.large) {
        m_large.push_back(id);
        return;
    }
    for (int cx = e.cx0; cx <= e.cx1; ++cx)
        for (int cz = e.cz0; cz <= e.cz1; ++cz)
            m_grid[cellKey(cx, cz)].push_back(id);
}

void TriggerSet::gridErase(Id id) {
    Entry& e = m_entries[id];
    if (e.large) {
        m_large.erase(std::find(m_large.begin(), m_large.end(), id));
        e.large = false;
        return;
    }
    for (int cx = e.cx0; cx <= e.cx1; ++cx)
        for (int cz = e.cz0; cz <= e.cz1; ++cz) {
            auto it = m_grid.find(cellKey(cx, cz));
            if (it == m_grid.end()) continue;
            auto& v = it->second;
            auto pos = std::find(v.begin(), v.end(), id);
            if (pos != v.end()) {
                *pos = v.back();
                v.pop_back();
            }
            // Empty cells are removed, so the map does not grow as boxes come and go.
            if (v.empty()) m_grid.erase(it);
        }
    // Leaves an empty cell range, so a repeated erase visits nothing.
    e.cx1 = e.cx0 - 1;
}

void TriggerSet::regrid(Id id) {
    // The old cells must be cleared first, because gridInsert() overwrites the stored range.
    gridErase(id);
    measure(m_entries[id]);
    gridInsert(id);
}

void TriggerSet::test(Id a, Id b) {
    const Entry& ea = m_entries[a];
    const Entry& eb = m_entries[b];
    // Cheap rejections come first: no trigger involved, same body, bounds apart; the full box test
    // runs last.
    if (!ea.trigger && !eb.trigger) return;
    if (ea.body != 0 && ea.body == eb.body) return;
    if (ea.aabb.lo.x >= eb.aabb.hi.x || eb.aabb.lo.x >= ea.aabb.hi.x || ea.aabb.lo.y >= eb.aabb.hi.y ||
        eb.aabb.lo.y >= ea.aabb.hi.y || ea.aabb.lo.z >= eb.aabb.hi.z || eb.aabb.lo.z >= ea.aabb.hi.z)
        return;
    if (!overlaps(ea.obb, eb.obb)) return;
    // The smaller id goes first, so a pair looks the same whichever box was the mover, and
    // duplicates can be recognised.
    if (a < b)
        m_found.push_back({a, b, ea.gen, eb.gen});
    else
        m_found.push_back({b, a, eb.gen, ea.gen});
}

void TriggerSet::detect(std::vector<Event>& out) {
    // Game code may have moved a static box: check a few each step, round robin.
    size_t n = m_entries.size();
    for (int k = 0; k < kPollPerStep && n > 0; ++k) {
        if (m_pollCursor >= n) m_pollCursor = 0;
        Id id = static_cast<Id>(m_pollCursor++);
        Entry& e = m_entries[id];
        if (e.live && !e.moving && e.obj->placementVersion() != e.version) regrid(id);
    }
    for (Id id : m_movers)
        measure(m_entries[id]);

    m_found.clear();
    for (size_t i = 0; i < m_movers.size(); ++i) {
        Id a = m_movers[i];
        for (size_t j = i + 1; j < m_movers.size(); ++j)
            test(a, m_movers[j]);
        const Entry& ea = m_entries[a];
        // A static box can lie in several cells; the new stamp per mover makes sure it is handled
        // once for that mover.
        ++m_stamp;
        int cx0 = static_cast<int>(std::floor(ea.aabb.lo.x / kCell));
        int cz0 = static_cast<int>(std::floor(ea.aabb.lo.z / kCell));
        int cx1 = static_cast<int>(std::floor(ea.aabb.hi.x / kCell));
        int cz1 = static_cast<int>(std::floor(ea.aabb.hi.z / kCell));
        // 4096 cells is 64 by 64; a mover covering 65 by 65, or 4225, takes the full scan.
        if (static_cast<long>(cx1 - cx0 + 1) * (cz1 - cz0 + 1) > 4096) {
            // A huge mover: test every static box instead of walking cells.
            for (Id b = 0; b < m_entries.size(); ++b)
                if (m_entries[b].live && !m_entries[b].moving) test(a, b);
            continue;
        }
        for (int cx = cx0; cx <= cx1; ++cx)
            for (int cz = cz0; cz <= cz1; ++cz) {
                auto it = m_grid.find(cellKey(cx, cz));
                if (it == m_grid.end()) continue;
                for (Id b : it->second) {
                    Entry& eb = m_entries[b];
                    if (eb.stamp == m_stamp) continue;
                    eb.stamp = m_stamp;
                    // Only noted here, since regridding would change the cell lists being walked.
                    if (eb.obj->placementVersion() != eb.version) {
                        // Moved by code since it was gridded: tested below, where it is now.
                        m_moved.push_back(b);
                        continue;
                    }
                    test(a, b);
                }
            }
        for (Id b : m_large)
            test(a, b);
    }
    // Statics found moved next to a mover: re-grid them where they are now and test them again.
    if (!m_moved.empty()) {
        std::sort(m_moved.begin(), m_moved.end());
        m_moved.erase(std::unique(m_moved.begin(), m_moved.end()), m_moved.end());
        for (Id id : m_moved) {
            regrid(id);
            for (Id a : m_movers)
                test(a, id);
        }
        m_moved.clear();
    }

    std::sort(m_found.begin(), m_found.end());
    m_found.erase(std::unique(m_found.begin(), m_found.end()), m_found.end());

    // Leaves first, then enters, each in id order.
    m_enters.clear();
    auto o = m_pairs.begin();
    auto f = m_found.begin();
    // Merges two sorted lists: old pairs 1-2 and 1-5 against new pairs 1-5 and 3-4 give a leave
    // for 1-2, nothing for 1-5 and an enter for 3-4. Enters wait in their own list so that all
    // leaves precede them.
    while (o != m_pairs.end() || f != m_found.end()) {
        if (f == m_found.end() || (o != m_pairs.end() && *o < *f)) {
            out.push_back({o->a, o->b, o->ga, o->gb, false});
            ++o;
        } else if (o == m_pairs.end() || *f < *o) {
            m_enters.push_back({f->a, f->b, f->ga, f->gb, true});
            ++f;
        } else {
            ++o;
            ++f;
        }
    }
    out.insert(out.end(), m_enters.begin(), m_enters.end());
    // The new pairs become the reference for the next step; the old ones are cleared when it
    // begins searching.
    m_pairs.swap(m_found);
}

// Tells whether both boxes of an event are still the ones it was made for. A box removed since
// then fails on `live`, or on its generation if the slot has been reused.
bool TriggerSet::current(const Event& e) const {
    const Entry& a = m_entries[e.a];
    const Entry& b = m_entries[e.b];
    return a.live && b.live && a.gen == e.ga && b.gen == e.gb;
}

} // namespace engine::physics
