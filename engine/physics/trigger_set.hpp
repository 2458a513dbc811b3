// Trigger detection, kept apart from Bullet.
//
// Every live BoxCollider (solid or trigger) has an entry. Entries on a rigid body (dynamic or
// kinematic) are movers: re-measured each step, and they query the others. Entries without a body
// sit in a uniform grid over x/z and never query anything, so static against static reports
// nothing; one that game code moves is re-gridded where it now stands (checked every step next to
// a mover, round robin elsewhere). Candidates are confirmed by an exact oriented-box overlap test,
// so boxes whose bounds touch but which do not overlap report nothing. A pair is reported when at
// least one side is a trigger and the two do not belong to the same body. After each step the
// pairs found are sorted and compared with the previous step's: pairs gone leave, then new pairs
// enter, in id order.
//
// Removing an entry (collider disabled, switched off or destroyed) drops its pairs silently.
#pragma once

#include "engine/core/components.hpp"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::physics {

struct Obb {
    Vec3 center;
    Vec3 axis[3]; // unit axes in world space
    Vec3 half;    // half extents along the axes
};

// Exact separating-axis test of two oriented boxes; touching faces do not count.
bool overlaps(const Obb& a, const Obb& b);
// The box of `box` on its object in world space (object scale applied).
Obb worldBox(const BoxCollider& box);

class TriggerSet {
public:
    using Id = uint32_t;
    static constexpr Id kNone = ~0u;

    struct Event {
        Id a, b;         // a < b
        uint32_t ga, gb; // generations of a and b when found
        bool enter;
    };

    // `body` identifies the rigid body the box belongs to (0 = none); `moving` is true for boxes
    // on a body.
    Id add(BoxCollider& box, uintptr_t body, bool moving);
    void remove(Id id);

    // Finds this step's pairs and appends leave and enter events.
    void detect(std::vector<Event>& out);
    // True while both ends of the event are the entries it was found with.
    bool current(const Event& e) const;
    BoxCollider& box(Id id) const { return *m_entries[id].box; }
    bool isTrigger(Id id) const { return m_entries[id].trigger; }
    bool isMoving(Id id) const { return m_entries[id].moving; }

    size_t pairCount() const { return m_pairs.size(); }

    // Static boxes checked for moves by game code per step (round robin); boxes near a moving
    // one are checked every step.
    static constexpr int kPollPerStep = 128;
    static constexpr float kCell = 2.0f;
    static constexpr int kMaxCells = 64; // larger boxes are tested against every moving one

private:
    struct Aabb {
        Vec3 lo, hi;
    };
    struct Entry {
        BoxCollider* box = nullptr;
        GameObject* obj = nullptr;
        uintptr_t body = 0;
        uint32_t gen = 0;
        bool live = false;
        bool trigger = false;
        bool moving = false; // on a body
        uint64_t version = 0;
        uint32_t stamp = 0;
        Obb obb;
        Aabb aabb;
        int cx0 = 0, cz0 = 0, cx1 = -1, cz1 = -1; // grid cells (static only)
        bool large = false;
    };
    struct Pair {
        Id a, b;
        uint32_t ga, gb;
        bool operator<(const Pair& o) const;
        bool operator==(const Pair& o) const;
    };

    void measure(Entry& e);
    void gridInsert(Id id);
    void gridErase(Id id);
    void regrid(Id id);
    void test(Id a, Id b);
    static uint64_t cellKey(int cx, int cz) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cz);
    }

    std::vector<Entry> m_entries;
    std::vector<Id> m_free;
    std::vector<Id> m_movers; // boxes on a body
    std::vector<Id> m_large;  // static boxes too big for the grid
    std::unordered_map<uint64_t, std::vector<Id>> m_grid;
    std::vector<Pair> m_pairs; // sorted, last step
    std::vector<Pair> m_found; // this step
    std::vector<Id> m_moved;
    std::vector<Event> m_enters;
    uint32_t m_stamp = 0;
    size_t m_pollCursor = 0;
};

} // namespace engine::physics
