// The cache that answers the same translations frame after frame without any string work.
#include <unordered_map>

#include "framework/render/render_shell.h"
#include "framework/text/language.h"
#include "framework/text/text_shell.h"

namespace quorvel::Language {
namespace {

constexpr int LIFETIME_FRAMES = 20;

struct Request {
    String source_;
    String args_;
    /// The wording may follow the input device.
    int device_ = TextShell::Get().GetLastInputDevice();

    bool operator==(const Request&) const = default;
};

struct RequestHash {
    size_t operator()(const Request& request) const {
        return std::hash<String>()(request.source_) * 31 + std::hash<String>()(request.args_);
    }
};

struct TranslateCache {
    String result_;
    /// The frame of the last use.
    int frame_ = 0;
};

/// Texts are translated on several threads; the world lock, which each of them holds, stands in for a lock of the
/// cache's own.
std::unordered_map<Request, TranslateCache, RequestHash>& Table() {
    static std::unordered_map<Request, TranslateCache, RequestHash> translateCacheTable_;
    return translateCacheTable_;
}

}  // namespace

String GetTranslateCache(const String& source, const String& args) {
    const auto hit = Table().find({source, args});
    if (hit == Table().end()) return nullptr;
    hit->second.frame_ = RenderShell::Get().GetTotalFrames();
    return hit->second.result_;
}

void SetTranslateCache(const String& source, const String& args, const String& result) {
    Table().insert({{source, args}, {result, RenderShell::Get().GetTotalFrames()}});
}

void RemoveExpiredTranslateCache() {
    const int now = RenderShell::Get().GetTotalFrames();
    std::erase_if(Table(), [&](const auto& entry) { return now - entry.second.frame_ >= LIFETIME_FRAMES; });
}

void ClearCache() {
    Table().clear();
}

}  // namespace quorvel::Language
