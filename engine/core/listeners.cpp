/*
 * Calls registered behaviour methods in order of adding, using expired weak pointers to drop dead
 * targets and a snapshot of serials so listeners may change the list during a notification.
 */
#include "engine/core/listeners.hpp"

#include <algorithm>

namespace engine {

void Listeners::dropGone() {
    std::erase_if(m_entries, [](const Entry& e) { return e.life.expired(); });
}

bool Listeners::removeEntry(Behaviour* target, Operation method) {
    dropGone();
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        if (it->target == target && it->method == method) {
            // A reverse iterator's base() lies one past its element, hence the step before
            // converting.
            m_entries.erase(std::next(it).base());
            return true;
        }
    return false;
}

void Listeners::notify() {
    dropGone();
    std::vector<uint64_t> due;
    due.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        due.push_back(e.serial);
    for (uint64_t serial : due) {
        // Looked up afresh each time: the listeners before it may have changed the list.
        auto it = std::find_if(m_entries.begin(), m_entries.end(),
                               [serial](const Entry& e) { return e.serial == serial; });
        if (it == m_entries.end() || it->life.expired()) continue;
        // Copied out first, because the call may add or remove entries and leave `it` invalid.
        Behaviour* target = it->target;
        Operation method = it->method;
        (target->*method)();
    }
}

int Listeners::size() const {
    return static_cast<int>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.life.expired(); }));
}

} // namespace engine
