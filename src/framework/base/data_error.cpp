#include "framework/base/data_error.h"

#include "framework/text/language.h"

namespace quorvel {

DataErrorException::DataErrorException(const String& file, const String& cause)
    : QuorvelException("The data file " + file + " is damaged: please reinstall the game. (" + cause + ")", nullptr),
      file_(file) {}

String DataErrorException::Advice() const {
    return Language::LT("データエラーが発生しました。<br>アプリを再インストールしてください。") + "<br>" + file_;
}

}  // namespace quorvel
