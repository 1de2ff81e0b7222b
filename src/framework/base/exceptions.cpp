#include "framework/base/exceptions.h"

#include "framework/text/language.h"

namespace quorvel {
namespace {

String AdviceFor(NotPermitException::PermissionType type) {
    if (type == NotPermitException::PermissionType::Storage) {
        return Language::LT("権限：ストレージを許可して起動し直してください。<br>※ゲームの保存に必要となります。");
    }
    return Language::LT("アプリの設定画面から「アプリの権限」をすべてオンにして再起動して下さい。");
}

}  // namespace

QuorvelException::QuorvelException(String displayMessage) : displayMessage_(std::move(displayMessage)) {}

QuorvelException::QuorvelException(String message, String displayMessage, std::exception_ptr cause)
    : Exception(std::move(message), std::move(cause)), displayMessage_(std::move(displayMessage)) {}

NotPermitException::NotPermitException(PermissionType type, String message, String displayMessage,
                                       std::exception_ptr cause)
    : QuorvelException(std::move(message), std::move(displayMessage), std::move(cause)), type_(type) {}

NotPermitException::NotPermitException(PermissionType type, const String& message, std::exception_ptr cause)
    : NotPermitException(type, message, AdviceFor(type) + "<br>" + message, std::move(cause)) {}

String NotPermitException::ToString() const {
    return Cause() ? Describe(Cause()) : QuorvelException::ToString();
}

}  // namespace quorvel
