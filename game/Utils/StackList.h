#pragma once
// A stack that can also be searched, taken from in the middle and walked from the bottom up (the carried
// products: position i from the bottom is display slot i). Walking a stack that was changed after the walk
// began fails at the walk's next step, as the game's collections do.
#include "game/Utils/Exceptions.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace game {

template <class T>
class StackList {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        reference operator*() const {
            Check();
            return _owner->_list.at(_position);
        }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            Check();
            ++_position;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        // Every step checks, so the step after a change throws even when the walk was at its last element.
        bool operator==(const Iterator& other) const {
            return _owner == other._owner && _position == other._position;
        }

    private:
        friend class StackList;
        Iterator(const StackList* owner, size_t position)
            : _owner(owner), _position(position), _version(owner->_version) {}
        void Check() const {
            if (_owner->_version != _version)
                throw InvalidOperationError("Collection was modified; enumeration operation may not execute.");
        }

        const StackList* _owner = nullptr;
        size_t _position = 0;
        uint64_t _version = 0;
    };

    int32_t Count() const { return static_cast<int32_t>(_list.size()); }

    void Push(T item) {
        _list.push_back(std::move(item));
        ++_version;
    }
    const T& Peek() const {
        if (_list.empty()) throw InvalidOperationError();
        return _list.back();
    }
    T Pop() {
        if (_list.empty()) throw InvalidOperationError();
        T top = std::move(_list.back());
        _list.pop_back();
        ++_version;
        return top;
    }
    // Takes out the first equal element from the bottom; the ones above move down one position.
    void Remove(const T& item) {
        auto it = std::find(_list.begin(), _list.end(), item);
        if (it == _list.end()) return;
        _list.erase(it);
        ++_version;
    }
    // Position from the bottom of the first equal element, or -1.
    int32_t IndexOf(const T& item) const {
        auto it = std::find(_list.begin(), _list.end(), item);
        return it == _list.end() ? -1 : static_cast<int32_t>(it - _list.begin());
    }
    void Clear() {
        _list.clear();
        ++_version;
    }

    // Bottom first.
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, _list.size()); }

private:
    std::vector<T> _list;
    uint64_t _version = 0;
};

}  // namespace game
