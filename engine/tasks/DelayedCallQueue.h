#pragma once
// The delayed calls of components (Invoke): each runs once after its delay in scaled seconds, unless its
// component is destroyed or the call is canceled first. Calls due in the same frame run in the order of their
// due times, then of their scheduling; a call scheduled while the queue runs waits for the next frame.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
struct ObjectAnchor;

class DelayedCallQueue {
public:
    // Tells whether a scheduled call is the one asked about, from the operation it was made of.
    using MethodMatch = std::function<bool(const std::any& method)>;

    void Add(const Component& owner, std::any method, std::function<void()> call, double due);
    // An empty match stands for every call of the owner.
    void Cancel(const Component& owner, const MethodMatch& matches);
    bool Contains(const Component& owner, const MethodMatch& matches) const;
    void RunDue(double now);
    // Forgets the calls of destroyed components.
    void DropDead();

private:
    struct Entry {
        double due;
        uint64_t order;
        std::shared_ptr<ObjectAnchor> anchor;
        const Component* owner;
        std::any method;
        std::function<void()> call;
        bool done = false;
    };
    static bool Matches(const Entry& entry, const Component& owner, const MethodMatch& matches);

    std::vector<Entry> _entries;
    std::vector<size_t> _due;  // scratch for RunDue
    uint64_t _nextOrder = 0;
    bool _running = false;
};

}  // namespace engine
