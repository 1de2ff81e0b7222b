// The requests that hand translation templates to the maker's translation page.
#include "framework/app/canvas.h"
#include "framework/base/boxed.h"
#include "framework/base/jlocale.h"
#include "framework/base/jstring.h"
#include "framework/base/string_ex.h"
#include "framework/io/http.h"
#include "service/quorvel_base.h"

namespace quorvel {
namespace {

String ScriptUrl(QuorvelBase& client, const String& mode) {
    return Concat(client.GetCommonServer(), "com/cgi/langpack.php", QuorvelBase::MakeQuery("mode", mode));
}

String DescribeTemplate(const String& file, int ver, int hash) {
    return Concat(QuorvelBase::MakeQuery("file", file), QuorvelBase::MakeQuery("ver", ver),
                  QuorvelBase::MakeQuery("hash", hash));
}

String WithoutSpaces(const String& name) {
    return name.Replace(" ", "").Replace("\u3000", "");
}

}  // namespace

bool QuorvelBase::ConnectLangPackCheck(const String& file, int ver, int hash) {
    const Bytes reply = Connect(ScriptUrl(*this, "check") + DescribeTemplate(file, ver, hash));
    return Http::ReadReply([&] { return JInteger::ParseInt(JString::New(reply)); }) == 1;
}

void QuorvelBase::ConnectLangPackSet(const String& file, int ver, int hash, const String& data) {
    Connect(ScriptUrl(*this, "set") + DescribeTemplate(file, ver, hash), StringEx::GetBytes(data));
}

Array<Bytes> QuorvelBase::ConnectLangPackLib() {
    return Connect(Concat(ScriptUrl(*this, "lib"), MakeQuery("lang", JLocale::GetDefault().ToString())), true);
}

Array<Bytes> QuorvelBase::ConnectLangPackLib(const String& fromLang, const String& toLang) {
    return Connect(Concat(ScriptUrl(*this, "lib"), MakeQuery("from", fromLang), MakeQuery("lang", toLang)), true);
}

void QuorvelBase::ConnectLangPackWeb(const String& file, const String& copyFile) {
    const String second = copyFile.IsNull() ? "" : "&file2=" + WithoutSpaces(copyFile);
    Canvas::OpenBrowser(Concat(GetCommonServer(), "com/cgi/langpack.php?file=", WithoutSpaces(file), second));
}

}  // namespace quorvel
