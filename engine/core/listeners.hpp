// A notification list: operations of other behaviours that put themselves on it and take
// themselves off again. A checkpoint keeps one, and whoever wants to hear of it being reached
// adds itself:
//
//     engine::Listeners Reached;                                          // on the checkpoint
//     stop.Reached.add(*this, &Course::Arrived);                          // the course listens
//     stop.Reached.remove(*this, &Course::Arrived);                       // ... and stops
//     Reached.notify();                                                   // the checkpoint, when hit
//
// A listener is the pair (behaviour, method); remove() takes off the latest added listener equal
// to that pair and leaves every other on. notify() calls, in the order they were added, the
// listeners that were on the list when it began and are still on it: one added during the call
// waits for the next, one removed during it is not called. A listener whose object was destroyed
// or whose scene was unloaded is dropped, never called. An exception from a listener ends
// notify() there and goes on to the caller, like any error in the caller's own code.
#pragma once

#include "engine/core/behaviour.hpp"

#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Listeners {
public:
    template <class C, class M>
    requires std::derived_from<C, M> && std::derived_from<M, Behaviour>
    void add(C& target, void (M::*method)()) {
        Behaviour& b = target;
        m_entries.push_back(Entry{&b, static_cast<Operation>(method), b.lifetime(), ++m_serial});
    }

    // False when no such listener is on the list.
    template <class C, class M>
    requires std::derived_from<C, M> && std::derived_from<M, Behaviour>
    bool remove(C& target, void (M::*method)()) {
        Behaviour& b = target;
        return removeEntry(&b, static_cast<Operation>(method));
    }

    void notify();
    // The listeners on the list whose behaviours still exist.
    int size() const;
    bool empty() const { return size() == 0; }
    void clear() { m_entries.clear(); }

private:
    using Operation = void (Behaviour::*)();
    struct Entry {
        Behaviour* target;
        Operation method;
        std::weak_ptr<const void> life;
        uint64_t serial;
    };
    bool removeEntry(Behaviour* target, Operation method);
    void dropGone();

    std::vector<Entry> m_entries;
    uint64_t m_serial = 0;
};

} // namespace engine
