/*
 * Builds the texts of errors, reports misuse and holds the shared throwers. The text of an error
 * is made on demand: what() calls the virtual ToString(), which calls Describe() for a cause,
 * which calls what() again, so a chain of causes unrolls from the outermost inwards. Misuse errors
 * report themselves from their constructors to one observer shared by the whole program, before
 * the throw itself happens.
 */
#include "runtime/errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "runtime/misuse.h"

namespace quorvel {
namespace {

MisuseObserver& Observer() {
    static MisuseObserver observer;
    return observer;
}

// Runs inside a constructor, where typeid gives the class being built, so a type derived from a
// reporting one is reported under its base's name. A copy of an error does not report again.
void ReportMisuse(const Exception& error) {
    if (Observer()) Observer()(error);
}

}  // namespace

Exception::Exception(String message, std::exception_ptr cause) : message_(std::move(message)), cause_(cause) {}

String Exception::Message() const {
    // Only null brings the default; an empty message stays empty.
    return message_.IsNull() ? "An error of type " + TypeName() + " occurred." : message_;
}

String Exception::TypeName() const {
    return ShortTypeName(typeid(*this));
}

/// No call trace follows, since a C++ exception records none; the causes stand in for the inner exceptions.
String Exception::ToString() const {
    const String own = TypeName() + ": " + Message();
    return cause_ ? own + " ---> " + Describe(cause_) : own;
}

const char* Exception::what() const noexcept {
    // Kept in the object because the caller gets a bare pointer, which must outlive this call.
    if (what_.empty()) what_ = ToString().Utf8();
    return what_.c_str();
}

String Describe(const std::exception_ptr& error) {
    if (!error) return "";
    try {
        // A rethrow is how the object behind an exception_ptr is reached.
        std::rethrow_exception(error);
    } catch (const std::exception& kept) {
        return kept.what();
    }
}

String FullTypeName(const std::type_info& type) {
    // The demangler allocates with malloc, hence free; on failure it gives null, and the raw name
    // is used.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    return demangled ? demangled.get() : type.name();
}

String ShortTypeName(const std::type_info& type) {
    const String name = FullTypeName(type);
    // Arguments go first, since they may hold colons: "a::Box<b::Item>" becomes "a::Box", then
    // "Box". Without a colon, -1 + 1 keeps the whole name.
    const String withoutArguments = name.Contains(u'<') ? name.Substring(0, name.IndexOf(u'<')) : name;
    return withoutArguments.Substring(withoutArguments.LastIndexOf(u':') + 1);
}

NullReferenceException::NullReferenceException(String message) : Exception(std::move(message)) {
    ReportMisuse(*this);
}

IndexOutOfRangeException::IndexOutOfRangeException(String message) : Exception(std::move(message)) {
    ReportMisuse(*this);
}

DivideByZeroException::DivideByZeroException(String message) : ArithmeticException(std::move(message)) {
    ReportMisuse(*this);
}

UnbuiltException::UnbuiltException(String name) : NotImplementedException(name + " is not built yet.") {
    ReportMisuse(*this);
}

void Unbuilt(const char* name) {
    throw UnbuiltException(name);
}

void SetMisuseObserver(MisuseObserver observer) {
    // An empty function turns reporting off.
    Observer() = std::move(observer);
}

void ThrowNullReference() {
    throw NullReferenceException("A null object was used.");
}

void ThrowIndexOutOfRange(int64_t index, int64_t length) {
    throw IndexOutOfRangeException(Concat("Index ", index, " is outside a length of ", length, "."));
}

void ThrowNegativeLength(int64_t length) {
    throw OverflowException(Concat("An array cannot have a length of ", length, "."));
}

void ThrowDivideByZero() {
    throw DivideByZeroException("Division by zero.");
}

void ThrowInvalidCast() {
    throw InvalidCastException("The object is not of the type asked for.");
}

void CheckRange(int64_t start, int64_t count, int64_t length) {
    // Subtracting avoids the overflow that start + count could have. With length 3, start 3 and
    // count 0 pass, but start 4 leaves -1 and fails.
    if (start >= 0 && count >= 0 && count <= length - start) return;
    throw ArgumentOutOfRangeException(Concat(count, " elements from ", start, " exceed a length of ", length, "."));
}

}  // namespace quorvel
