// The framework's own exceptions.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

/// Carries a text for the player beside its technical message.
class QuorvelException : public Exception {
public:
    explicit QuorvelException(String displayMessage);
    QuorvelException(String message, String displayMessage, std::exception_ptr cause = nullptr);

    /// May be null.
    const String& DisplayMessage() const { return displayMessage_; }

private:
    String displayMessage_;
};

/// The platform refused access; the display message tells the player which permission to grant.
class NotPermitException : public QuorvelException {
public:
    enum class PermissionType { Storage = 0 };

    NotPermitException(PermissionType type, String message, String displayMessage, std::exception_ptr cause);

    /// Composes the display message from the translated advice for `type` and `message`.
    NotPermitException(PermissionType type, const String& message, std::exception_ptr cause);

    PermissionType Type() const { return type_; }

    /// That of the cause, when there is one.
    String ToString() const override;

private:
    PermissionType type_;
};

/// A stored record that fails its checksum, or that a reader finds missing.
struct IllegalFileException : IOException {
    using IOException::IOException;
};

struct SignInException : IOException {
    using IOException::IOException;
};

/// Data that ends before the value being read does.
struct EOFException : EndOfStreamException {
    using EndOfStreamException::EndOfStreamException;
};

}  // namespace quorvel
