#pragma once
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Removes one handler from the event it was made on when it goes out of scope (or on Reset). Safe when the
// event is gone first.
// Reset (or assigning another subscription) removes the handler from the next raise on, as unsubscribing does.
// Destroying the subscription also cuts the handler off from a raise under way: whoever held the subscription
// is going away, and whatever its handler captured with it.
class Subscription {
public:
    Subscription() = default;
    // `receiverLive` is read by the raise before each call; the destructor clears it.
    explicit Subscription(std::function<void()> remove, std::shared_ptr<bool> receiverLive = nullptr)
        : _remove(std::move(remove)), _receiverLive(std::move(receiverLive)) {}
    Subscription(Subscription&& other) noexcept
        : _remove(std::exchange(other._remove, nullptr)), _receiverLive(std::move(other._receiverLive)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _remove = std::exchange(other._remove, nullptr);
            _receiverLive = std::move(other._receiverLive);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() {
        if (_receiverLive) *_receiverLive = false;
        Reset();
    }

    void Reset() {
        _receiverLive.reset();
        if (auto remove = std::exchange(_remove, nullptr)) remove();
    }
    bool Active() const { return static_cast<bool>(_remove); }

private:
    std::function<void()> _remove;
    std::shared_ptr<bool> _receiverLive;
};

}  // namespace engine
