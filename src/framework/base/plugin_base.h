// Calls and reads on platform objects, which may be touched only on the UI thread.
#pragma once

#include <functional>
#include <type_traits>

#include "runtime/thread.h"

/// The caller waits for the result, or gets the exception.
/// A desktop has no phone runtime to look methods and fields up by name, so a call names its method or field by a
/// C++ pointer to it instead; a result of the wrong type is then refused when compiling, not with a cast error.
namespace quorvel::PluginBase {

template <class Function, class... Args>
auto CallStatic(Function function, Args&&... args) {
    const auto call = [&] { return std::invoke(function, std::forward<Args>(args)...); };
    if constexpr (std::is_void_v<decltype(call())>) {
        ui::Run(call);
    } else {
        return ui::Call(call);
    }
}

template <class Target, class Method, class... Args>
auto Call(Target& object, Method method, Args&&... args) {
    return CallStatic(method, object, std::forward<Args>(args)...);
}

template <class T>
T GetStatic(const T& field) {
    return ui::Call([&] { return field; });
}

template <class Target, class T>
T Get(const Target& object, T Target::*field) {
    return GetStatic(object.*field);
}

}  // namespace quorvel::PluginBase
