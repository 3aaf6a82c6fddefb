#include "engine/tasks/DelayedCallQueue.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are float sums; a call due "now" must not slip a frame on a rounding error.
constexpr double kDueTolerance = 1e-5;
}  // namespace

void DelayedCallQueue::Add(const Component& owner, std::any method, std::function<void()> call, double due) {
    _entries.push_back({due, _nextOrder++, owner.Anchor(), &owner, std::move(method), std::move(call)});
}

bool DelayedCallQueue::Matches(const Entry& entry, const Component& owner, const MethodMatch& matches) {
    return !entry.done && entry.owner == &owner && entry.anchor->alive && (!matches || matches(entry.method));
}

void DelayedCallQueue::Cancel(const Component& owner, const MethodMatch& matches) {
    for (auto& entry : _entries)
        if (Matches(entry, owner, matches)) {
            entry.done = true;
            entry.call = nullptr;
        }
}

bool DelayedCallQueue::Contains(const Component& owner, const MethodMatch& matches) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& entry) { return Matches(entry, owner, matches); });
}

void DelayedCallQueue::RunDue(double now) {
    const uint64_t scheduledBefore = _nextOrder;
    _running = true;
    _due.clear();
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (!e.done && e.order < scheduledBefore && e.due <= now + kDueTolerance) _due.push_back(i);
    }
    std::sort(_due.begin(), _due.end(), [&](size_t a, size_t b) {
        const Entry& x = _entries[a];
        const Entry& y = _entries[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    // Indices stay valid: a call may add entries (appended) or cancel some (marked), nothing is erased here.
    for (size_t index : _due) {
        Entry& entry = _entries[index];
        if (entry.done) continue;
        entry.done = true;
        auto call = std::move(entry.call);
        if (!entry.anchor->alive) continue;
        const Component* owner = entry.owner;
        Engine::Guard(owner, call);
    }
    _running = false;
    std::erase_if(_entries, [](const Entry& e) { return e.done; });
}

void DelayedCallQueue::DropDead() {
    for (auto& entry : _entries)
        if (!entry.anchor->alive) {
            entry.done = true;
            entry.call = nullptr;
        }
    // A scene load inside a delayed call gets here while the queue runs: erase once it is done.
    if (!_running) std::erase_if(_entries, [](const Entry& e) { return e.done; });
}

}  // namespace engine
