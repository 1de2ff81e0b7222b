#include "framework/base/data_error.h"

#include "framework/text/language.h"

namespace quorvel {

DataErrorException::DataErrorException(const String& file, const String& cause)
    : QuorvelException("damaged data file " + file + ": " + cause, nullptr), file_(file) {}

String DataErrorException::Advice() const {
    return Language::LT("データエラーが発生しました。<br>アプリを再インストールしてください。") + "<br>" + file_;
}

}  // namespace quorvel
