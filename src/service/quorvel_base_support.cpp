// Sending saves and error reports to the support desk, and fetching a prepared save from it.
#include <fmt/format.h>

#include "framework/app/ui_exception.h"
#include "framework/base/boxed.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/config.h"
#include "framework/base/jcalendar.h"
#include "framework/base/jlocale.h"
#include "framework/base/jstring.h"
#include "framework/base/jsystem.h"
#include "framework/base/regex.h"
#include "framework/base/resource_loader.h"
#include "framework/base/string_ex.h"
#include "framework/base/string_util.h"
#include "framework/base/url_encoder.h"
#include "framework/io/http.h"
#include "framework/io/stream_util.h"
#include "host/endpoints.h"
#include "host/settings.h"
#include "service/client_environment.h"
#include "service/quorvel_base.h"

namespace quorvel {
namespace {

constexpr int PART_SIZE = QuorvelBase::SP_PART_SIZE;
// An NG reply that carries this number on its second line means that the desk simply holds no
// save. SpSize turns it into an empty result, while other refusals throw.
constexpr int NOTHING_STORED = -200;

/// Whether the text reads as the number `expected`.
bool ReadsAs(const String& text, int expected) {
    // Text that is no number counts as a mismatch, so an NG reply with an unreadable second line
    // ends as an ordinary refusal in SpSize.
    try {
        return JInteger::ParseInt(text) == expected;
    } catch (const Exception&) {
        return false;
    }
}

// A null progress makes this a no-op, which is how the overloads without a progress argument run.
// The total must not be zero: SpOut has at least its info part, and SpIn reports a real size only
// inside a loop that an empty save never enters.
void Report(Progress* progress, int64_t done, int64_t total) {
    // The product is taken in 64 bits before dividing. An int would overflow once some 21 million
    // bytes were done, and dividing first would show 0 until the end.
    if (progress != nullptr) progress->Value = static_cast<int>(done * 100 / total);
}

String VersionedUrl() {
    // URL_SP already opens the query with its pid, so every later field is joined with an
    // ampersand.
    return QuorvelBase::URL_SP() + "&ver=" + Config::APPLI_VERSION;
}

String NameField(const String& name) {
    const JCalendar now = JCalendar::GetInstance();
    // JCalendar counts months from 0, hence the added 1: January prints as 01. The stamp needs no
    // URL encoding, as it holds only digits, dots, an underscore and brackets.
    const String stamp =
        fmt::format("({}.{:02}.{:02}_{:02}.{:02}.{:02})", now.Get(JCalendar::YEAR), now.Get(JCalendar::MONTH) + 1,
                    now.Get(JCalendar::DATE), now.Get(JCalendar::HOUR_OF_DAY), now.Get(JCalendar::MINUTE),
                    now.Get(JCalendar::SECOND));
    // Trimming comes after the control characters are removed, so a name made up of nothing but
    // those and blanks leaves the stamp alone.
    const String cleaned = Regex("[\\x08\r\n\t]").Replace(name + "", "").Trim();
    return cleaned.IsNullOrEmpty() ? stamp : stamp + URLEncoder::Encode(" " + cleaned);
}

/// The name and error code of the script that failed last, if one did.
String DescribeFailedRequest() {
    const String url = Http::GetErrorUrl();
    if (url.IsNullOrEmpty()) return "";
    // The query goes first, because a slash or a dot inside it would mislead the searches below. A
    // path ending in /save.php with error code 404 becomes "save,404" and a line break, which puts
    // the exception's own text on the next line.
    const String path = url.Split(u'?')[0];
    const String script = path.Substring(path.LastIndexOf(u'/') + 1);
    const int extension = script.LastIndexOf(u'.');
    return Concat(extension < 0 ? script : script.Substring(0, extension), ",", Http::GetErrorCode(), "\n");
}

// Rethrowing is how the type behind the pointer is recovered. The pointer must not be null, which
// InformationText checks before calling. The handlers that add a status stand before the general
// one, since the first that matches wins.
String DescribeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ConnectionException& failure) {
        return failure.ToString() + "," + failure.GetStatus();
    } catch (const UIException& failure) {
        return failure.ToString() + "," + failure.GetStatus();
    } catch (const Exception& failure) {
        return failure.ToString();
    }
}

String InformationText(const String& infomation, const std::exception_ptr& error) {
    String text =
        Concat("dev=", Config::GetPlatform(), "[", service::DeviceModel(), "]\nver=", Config::APPLI_VERSION, "\n");
    const QuorvelBase& client = QuorvelBase::GetInstance();
    if (client.CheckUserId()) text += "userid=" + client.GetUserId() + "\n";
    text += "locale=" + JLocale::GetDefault().ToString() + "\n" + infomation;
    // The closing line break keeps the error entry from running on from the caller's text. A null
    // text gets one as well.
    if (infomation.IsNull() || !infomation.EndsWith("\n")) text += "\n";
    if (error) text += "error=" + DescribeFailedRequest() + DescribeError(error) + "\n";
    return text;
}

}  // namespace

// Gives an empty optional when the desk has nothing stored and the byte count otherwise. A stored
// save of zero bytes is therefore still distinct from none at this point.
std::optional<int> QuorvelBase::SpSize(const String& loadUrl) {
    const String reply = JString::New(Http::Connect(loadUrl + "&size=1", nullptr, false));
    if (reply.StartsWith("NG")) {
        const Array<String> lines = StringUtil::Split(reply, "\n");
        if (lines.Length() > 1 && ReadsAs(lines[1], NOTHING_STORED)) return std::nullopt;
        throw IOException("The support desk refused the download.");
    }
    const int size = Http::ReadReply([&] { return JInteger::ParseInt(reply); });
    // No buffer has a negative size: the desk's word is refused rather than trusted.
    if (size < 0) throw IOException("The support desk announced a negative size.");
    return size;
}

Bytes QuorvelBase::SpChunk(const String& loadUrl, int start, int size) {
    // The last chunk is shorter: with parts of 1000 bytes, a save of 2500 is fetched as 1000, 1000
    // and 500. The start must lie below the size, or the length would not be positive.
    const int length = std::min(PART_SIZE, size - start);
    const Bytes chunk = Http::Connect(Concat(loadUrl, "&pos=", start, "&len=", length), nullptr, false);
    // A chunk of another length than asked for would leave a hole in the save or run past its end: the download is
    // refused, and the desk keeps its copy.
    if (service::BeginsWith(chunk, "NG") || chunk.Length() != length) {
        throw IOException("The download from the support desk broke off.");
    }
    return chunk;
}

String QuorvelBase::URL_SP() {
    // A setting can replace the folder, in which case the game server's address is not used. The
    // script name and the pid are appended either way.
    const String folder =
        host::settings::GetString("endpoints.support", Concat(host::endpoints::GAME_SERVER, "helpdesk"));
    return Concat(folder, service::IsDevelopment() ? "/save_debug.php" : "/save.php", "?pid=", Config::PID);
}

Array<QuorvelBase::SpTask> QuorvelBase::MakeSendDataTask(const Bytes& data, const String& infomation,
                                                         const std::exception_ptr& error) {
    // The info part comes first and is there even when the data is null or empty, so a report can
    // be sent without a save.
    std::vector<SpTask> parts = {{"info", StringEx::GetBytes(InformationText(infomation, error)), 0}};
    for (int start = 0; data && start < data.Length(); start += PART_SIZE) {
        const int length = std::min(PART_SIZE, data.Length() - start);
        // Save parts are numbered from 0 on their own, apart from the info part, which also has
        // position 0. The file field tells the two apart.
        parts.push_back({"save", Bytes::From(data.Span(start, length)), start / PART_SIZE});
    }
    return Array<SpTask>::From(parts);
}

void QuorvelBase::SpOut(Progress* progress, const Bytes& data, const String& name, const String& infomation,
                        const std::exception_ptr& error) {
    Report(progress, 0, 1);
    // The field is built once, before the loop, so that all parts of one upload carry the same
    // time stamp. Built for each request, it would change as the seconds pass.
    const String nameField = NameField(name);
    const String package = "pkg=" + service::PackageName();
    const String base = Concat(VersionedUrl(), error ? "&err=1" : "", "&", package);
    const Array<SpTask> parts =
        MakeSendDataTask(data, infomation.IsNull() ? package : package + "\n" + infomation, error);
    for (int i = 0; i < parts.Length(); i++) {
        const SpTask& part = parts[i];
        Http::Connect(Concat(base, "&file=", part.File, "&index=", part.Position, "&name=", nameField), part.Data,
                      true);
        Report(progress, i + 1, parts.Length());
    }
}

void QuorvelBase::SpOut(const Bytes& data, const String& name, const String& infomation,
                        const std::exception_ptr& error) {
    SpOut(nullptr, data, name, infomation, error);
}

Bytes QuorvelBase::SpIn(Progress* progress, const String& code) {
    Report(progress, 0, 1);
    // Without a code the shared name save.bin is fetched, and that file is not deleted afterwards.
    const String file = code.IsNullOrEmpty() ? "save.bin" : URLEncoder::Encode(code) + ".bin";
    const String loadUrl = VersionedUrl() + "&load=" + file;
    const std::optional<int> size = SpSize(loadUrl);
    // Nothing stored reaches the caller as an empty array, just as a save of zero bytes does, and
    // not as an exception.
    if (!size) return Bytes(0);

    // The size is only the desk's word: a buffer made whole at once would let a reply that announces some gigabytes
    // take that memory before a single byte came. The download grows as its chunks arrive instead, and a chunk that
    // comes short or refused ends it.
    ByteArrayOutputStream received;
    // The bytes received so far are also the next start position. SpChunk returns exactly the
    // length it asked for or throws, so the loop ends precisely at the announced size.
    while (received.Size() < *size) {
        StreamUtil::Write(received, SpChunk(loadUrl, received.Size(), *size));
        Report(progress, received.Size(), *size);
    }
    // The desk's copy is deleted only after the last chunk has arrived, since an exception from
    // SpChunk skips this line. Debug builds keep the copy, so the same code can be fetched again.
    if (!code.IsNullOrEmpty() && !Config::DEBUG) Http::Connect(VersionedUrl() + "&delete=" + file, nullptr, true);
    return received.ToByteArray();
}

Bytes QuorvelBase::SpIn(const String& code) {
    return SpIn(nullptr, code);
}

}  // namespace quorvel
