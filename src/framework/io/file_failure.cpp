#include "framework/io/file_failure.h"

#include "framework/text/language.h"

namespace quorvel {
namespace {

String Reason(host::FileTrouble trouble) {
    switch (trouble) {
        case host::FileTrouble::DiskFull:
            return Language::LT("ディスクの空きが足りません。空きを作ってください。");
        case host::FileTrouble::Refused:
            return Language::LT("読み書きが許可されていません。権限を確かめてください。");
        case host::FileTrouble::NotAFile:
            return Language::LT("ファイルではありません。取り除いてください。");
        case host::FileTrouble::LinkLoop:
            return Language::LT("リンクが循環しています。取り除いてください。");
        case host::FileTrouble::InUse:
            return Language::LT("他のプログラムが使っています。そのプログラムを終了してください。");
        case host::FileTrouble::Other:
            break;
    }
    return Language::LT("読み書きに失敗しました。");
}

}  // namespace

String DescribeFileFailure(const host::FileFailure& failure) {
    return Concat(String(failure.path), "\n", Reason(failure.trouble));
}

String DescribeFileFailure(const Exception& error) {
    const std::optional<host::FileFailure> failure = host::FailureOf(error);
    return failure ? DescribeFileFailure(*failure) : String();
}

}  // namespace quorvel
