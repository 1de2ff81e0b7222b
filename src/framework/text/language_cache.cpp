// The cache that answers the same translations frame after frame without any string work.
#include <vector>

#include "framework/render/render_shell.h"
#include "framework/text/language.h"
#include "framework/text/text_shell.h"

namespace quorvel::Language {
namespace {

constexpr int LIFETIME_FRAMES = 20;

struct TranslateCache {
    /// The wording may follow the input device.
    int device_ = 0;
    String source_;
    String result_;
    /// The arguments, TAB-separated; null for a text without them.
    String args_;
    /// The frame in which the entry was made or last found.
    int frame_ = 0;
};

/// In the order of insertion. Texts are translated on several threads; the world lock, which each of them holds,
/// stands in for a lock of the cache's own.
std::vector<TranslateCache>& Table() {
    static std::vector<TranslateCache> translateCacheTable_;
    return translateCacheTable_;
}

}  // namespace

String GetTranslateCache(const String& source, const String& args) {
    const int device = TextShell::Get().GetLastInputDevice();
    for (TranslateCache& entry : Table()) {
        if (entry.source_ == source && entry.args_ == args && entry.device_ == device) {
            entry.frame_ = RenderShell::Get().GetTotalFrames();
            return entry.result_;
        }
    }
    return nullptr;
}

void SetTranslateCache(const String& source, const String& args, const String& result) {
    // The entry is made with its fields filled, the same as one made empty and filled in.
    Table().push_back(
        {TextShell::Get().GetLastInputDevice(), source, result, args, RenderShell::Get().GetTotalFrames()});
}

void RemoveExpiredTranslateCache() {
    const int now = RenderShell::Get().GetTotalFrames();
    std::erase_if(Table(), [&](const TranslateCache& entry) { return now - entry.frame_ > LIFETIME_FRAMES - 1; });
}

void ClearCache() {
    Table().clear();
}

}  // namespace quorvel::Language
