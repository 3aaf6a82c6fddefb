#pragma once
// The game's error kinds. Bad data and misuse throw one of these with the game's exact message; the base
// lets callers catch "any game error" without swallowing unrelated failures.
#include <stdexcept>
#include <string>

namespace game {

class GameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A call that is not valid in the object's current state (an empty stack popped, a collection changed while
// it is walked).
class InvalidOperationError : public GameError {
public:
    InvalidOperationError() : GameError("Operation is not valid due to the current state of the object.") {}
    using GameError::GameError;
};

// A checked lookup of a key that is not there.
class KeyNotFoundError : public GameError {
public:
    using GameError::GameError;
};

// A required object or reference is missing.
class NullReferenceError : public GameError {
public:
    using GameError::GameError;
};

// A bad argument; ParamName names it when there is one.
class ArgumentError : public GameError {
public:
    explicit ArgumentError(const std::string& message, std::string paramName = {})
        : GameError(paramName.empty() ? message : message + " (Parameter '" + paramName + "')"),
          _paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string paramName)
        : ArgumentError("Value cannot be null.", std::move(paramName)) {}
};

// Authored configuration that breaks a rule the game relies on.
class ConfigurationError : public GameError {
public:
    using GameError::GameError;
};

// A case the code has no answer for (a kind of price or a rarity that the shop cannot show).
class NotImplementedError : public GameError {
public:
    NotImplementedError() : GameError("The method or operation is not implemented.") {}
    using GameError::GameError;
};

// Text that is not a document of the expected form (the saved game).
class FormatError : public GameError {
public:
    using GameError::GameError;
};

}  // namespace game
