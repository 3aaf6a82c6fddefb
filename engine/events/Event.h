#pragma once
// Event<Args...> with C# delegate rules:
// - a raise calls the handlers subscribed when it began, in subscription order;
// - the same handler may be subscribed twice;
// - unsubscribing removes the most recent equal handler, and does nothing when it is absent;
// - a handler is identified by its receiver and member function, so remove-then-add patterns work;
// - a lambda subscription returns an RAII Subscription.
// Changes made during a raise count from the next raise, with one exception: a handler whose Subscription is
// destroyed during the raise is not called by it any more (its receiver may be gone with it).
// A handler that throws ends the raise; the exception reaches the raiser.
#include "engine/events/Subscription.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

namespace detail {
// The class a member function belongs to: a receiver is compared as a pointer to that class, so the same
// object reached through different base types is one receiver.
template <class Method>
struct MemberClass;
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...)> {
    using Type = C;
};
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...) const> {
    using Type = const C;
};
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...) noexcept> {
    using Type = C;
};
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...) const noexcept> {
    using Type = const C;
};
template <class T, class Method>
const void* ReceiverKey(T* receiver) {
    return static_cast<const typename MemberClass<Method>::Type*>(receiver);
}
}  // namespace detail

template <class... Args>
class Event {
    struct Handler {
        const void* receiver;
        std::type_index methodType;
        unsigned char method[sizeof(void (Handler::*)())];
        uint64_t token;  // non-zero for lambda subscriptions
        std::function<void(Args...)> call;
        std::shared_ptr<const bool> receiverLive;  // lambda subscriptions: false once the Subscription is destroyed

        bool SameMember(const void* r, std::type_index type, const void* bytes, size_t size) const {
            return token == 0 && receiver == r && methodType == type && std::memcmp(method, bytes, size) == 0;
        }
    };
    using List = std::vector<Handler>;
    struct State {
        std::shared_ptr<const List> list = std::make_shared<const List>();
        uint64_t nextToken = 1;
    };

public:
    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    template <class T, class Method>
    void Subscribe(T* receiver, Method method) {
        static_assert(sizeof(Method) <= sizeof(Handler::method), "member pointer too large");
        Handler h{detail::ReceiverKey<T, Method>(receiver), std::type_index(typeid(Method)), {}, 0,
                  [receiver, method](Args... args) { (receiver->*method)(args...); }, nullptr};
        std::memcpy(h.method, &method, sizeof(Method));
        Mutate([&](List& list) { list.push_back(std::move(h)); });
    }

    template <class T, class Method>
    void Unsubscribe(T* receiver, Method method) {
        const void* r = detail::ReceiverKey<T, Method>(receiver);
        std::type_index type(typeid(Method));
        Mutate([&](List& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (it->SameMember(r, type, &method, sizeof(Method))) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
        });
    }

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> handler) {
        uint64_t token = _state->nextToken++;
        auto receiverLive = std::make_shared<bool>(true);
        Mutate([&](List& list) {
            list.push_back(Handler{nullptr, std::type_index(typeid(void)), {}, token, std::move(handler), receiverLive});
        });
        std::weak_ptr<State> weak = _state;
        return Subscription(
            [weak, token] {
                if (auto state = weak.lock()) RemoveToken(*state, token);
            },
            std::move(receiverLive));
    }

    void Raise(Args... args) const {
        if (_state->list->empty()) return;
        auto snapshot = _state->list;  // handlers added or removed meanwhile do not change this raise
        for (const auto& h : *snapshot)
            if (!h.receiverLive || *h.receiverLive) h.call(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    void Clear() { _state->list = std::make_shared<const List>(); }
    size_t Count() const { return _state->list->size(); }
    bool Empty() const { return _state->list->empty(); }

private:
    template <class F>
    void Mutate(F&& change) {
        auto copy = std::make_shared<List>(*_state->list);
        change(*copy);
        _state->list = std::move(copy);
    }
    static void RemoveToken(State& state, uint64_t token) {
        auto copy = std::make_shared<List>(*state.list);
        for (auto it = copy->begin(); it != copy->end(); ++it) {
            if (it->token == token) {
                copy->erase(it);
                break;
            }
        }
        state.list = std::move(copy);
    }

    std::shared_ptr<State> _state;
};

}  // namespace engine
