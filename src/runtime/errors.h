// The one family of errors that the program throws and catches.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <typeinfo>

#include "runtime/string.h"

namespace quorvel {

/// The base of every error. Catch it by reference, and keep one for later with `std::current_exception()`.
class Exception : public std::exception {
public:
    explicit Exception(String message = nullptr, std::exception_ptr cause = nullptr);

    /// The text given, or a default that names the type.
    String Message() const;
    /// The text given, null when none was.
    const String& GivenMessage() const { return message_; }
    const std::exception_ptr& Cause() const { return cause_; }

    /// The class's name without its namespace.
    String TypeName() const;

    /// Type and message, followed by those of the causes.
    virtual String ToString() const;

    const char* what() const noexcept override;

private:
    String message_;
    std::exception_ptr cause_;
    mutable std::string what_;
};

/// The text form of a kept error; empty for none.
String Describe(const std::exception_ptr& error);

String ShortTypeName(const std::type_info& type);
/// The type's name with its namespaces and type arguments.
String FullTypeName(const std::type_info& type);

/// An operation on a null object, array or string.
struct NullReferenceException : Exception {
    explicit NullReferenceException(String message = nullptr);
};

/// An element index outside an array, list or string.
struct IndexOutOfRangeException : Exception {
    explicit IndexOutOfRangeException(String message = nullptr);
};

struct ArgumentException : Exception {
    using Exception::Exception;
};

/// A range or position argument outside its object.
struct ArgumentOutOfRangeException : ArgumentException {
    using ArgumentException::ArgumentException;
};

/// A required argument is null.
struct ArgumentNullException : ArgumentException {
    using ArgumentException::ArgumentException;
};

/// A text that is not the number, or not of the form, that was asked for.
struct FormatException : Exception {
    using Exception::Exception;
};

struct ArithmeticException : Exception {
    using Exception::Exception;
};

/// A number outside its type, or a negative array length.
struct OverflowException : ArithmeticException {
    using ArithmeticException::ArithmeticException;
};

struct DivideByZeroException : ArithmeticException {
    explicit DivideByZeroException(String message = nullptr);
};

struct InvalidCastException : Exception {
    using Exception::Exception;
};

/// A call that the object's present state does not allow.
struct InvalidOperationException : Exception {
    using Exception::Exception;
};

struct KeyNotFoundException : Exception {
    using Exception::Exception;
};

struct IOException : Exception {
    using Exception::Exception;
};

struct EndOfStreamException : IOException {
    using IOException::IOException;
};

/// The file system refused access.
struct UnauthorizedAccessException : Exception {
    using Exception::Exception;
};

struct NotSupportedException : Exception {
    using Exception::Exception;
};

struct NotImplementedException : Exception {
    using Exception::Exception;
};

/// Ends the sleep of a thread that was interrupted.
struct InterruptedException : Exception {
    using Exception::Exception;
};

/// Thrown by `Unbuilt`.
struct UnbuiltException : NotImplementedException {
    explicit UnbuiltException(String name);
};

/// The whole body of an operation that is declared but not written yet.
[[noreturn]] void Unbuilt(const char* name);

/// Hears of every null, index, divide and unbuilt error where it is made, even one that is then caught: the game
/// swallows errors while it draws, and a scripted run must not.
using MisuseObserver = std::function<void(const Exception&)>;
void SetMisuseObserver(MisuseObserver observer);

}  // namespace quorvel
