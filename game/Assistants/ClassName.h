#pragma once
// The unqualified class name of a type ("ServantStateIdle", "NullReferenceError"): the default text the logs
// give a state object or the kind of an exception.
#include <string>
#include <typeinfo>

namespace game {

std::string ClassName(const std::type_info& type);

}  // namespace game
