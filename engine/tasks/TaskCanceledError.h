#pragma once
// What an awaiter sees when the task it waits for was canceled: its component was destroyed, its routine was
// stopped, or its completion source was canceled.
#include <stdexcept>

namespace engine {

class TaskCanceledError : public std::runtime_error {
public:
    TaskCanceledError() : std::runtime_error("A task was canceled.") {}
    using std::runtime_error::runtime_error;
};

}  // namespace engine
