#include "engine/core/sequence.hpp"

#include "engine/core/runtime.hpp"

namespace engine {

void WaitScaled::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept {
    auto& p = h.promise();
    p.unscaled = unscaled;
    if (!Runtime::exists()) {
        p.resumeAt = seconds;
        p.resumeFrame = 1;
        return;
    }
    const Time& t = Runtime::current().time();
    p.resumeFrame = t.frame + 1; // never before the next frame
    p.resumeAt = (unscaled ? t.unscaledTime : t.scaledTime) + (seconds > 0 ? seconds : 0);
}

} // namespace engine

// ---- the runtime's side of timed sequences ----------------------------------------------------

#include "engine/core/runtime_internal.hpp"

#include <algorithm>

namespace engine {

void Runtime::Impl::startSequence(Behaviour& b, const char* name, Sequence seq) {
    Sequence::Handle h = seq.release();
    if (!h) return;
    if (!b.owner().activeInHierarchy() || b.owner().destroyed()) {
        h.destroy();
        reportError(&b.owner(), name, "timed sequence not started: the object is switched off");
        return;
    }
    seqs.push_back(SeqEntry{&b, name, h, nextSeqId++});
    resume(seqs.size() - 1);
}

void Runtime::Impl::resume(size_t index) {
    SeqEntry* e = &seqs[index];
    Sequence::Handle h = e->h;
    GameObject* where = &e->owner->owner();
    std::string name = e->name;
    e->executing = true;
    ++seqDepth;
    h.resume(); // exceptions are caught by the promise
    --seqDepth;
    e = &seqs[index]; // the list may have grown meanwhile
    e->executing = false;
    if (auto err = h.promise().error) {
        h.promise().error = nullptr;
        guard(where, name.c_str(), [&] { std::rethrow_exception(err); });
        e = &seqs[index];
        e->dead = true;
    }
    if (h.done()) e->dead = true;
    if (e->dead) {
        h.destroy();
        e->h = {};
    }
}

void Runtime::Impl::killSequence(SeqEntry& e) {
    if (e.dead && !e.h) return;
    e.dead = true;
    // A sequence that ends itself (switching its own object off) is destroyed once it suspends.
    if (!e.executing && e.h) {
        Sequence::Handle h = e.h;
        e.h = {};
        h.destroy();
    }
}

void Runtime::Impl::stopSequences(Behaviour& b, const char* name) {
    for (size_t i = 0; i < seqs.size(); ++i) {
        SeqEntry& e = seqs[i];
        if (e.owner == &b && !e.dead && (!name || e.name == name)) killSequence(seqs[i]);
    }
}

void Runtime::Impl::compactSequences() {
    if (seqDepth > 0) return;
    seqs.erase(std::remove_if(seqs.begin(), seqs.end(), [](const SeqEntry& e) { return e.dead && !e.h; }),
               seqs.end());
}

void Runtime::Impl::runSequences() {
    compactSequences();
    const Time& t = rt.m_time;
    // Sequences started during this pass wait for the next frame (their first wait says so).
    const size_t n = seqs.size();
    for (size_t i = 0; i < n; ++i) {
        SeqEntry& e = seqs[i];
        if (e.dead || !e.h || e.executing) continue;
        auto& p = e.h.promise();
        if (t.frame < p.resumeFrame) continue;
        if (!reached(p.unscaled ? t.unscaledTime : t.scaledTime, p.resumeAt)) continue;
        resume(i);
    }
    compactSequences();
}

} // namespace engine
