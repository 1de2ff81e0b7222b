// LineupData: one of the maker's other games, as it is advertised in one language.
#pragma once

#include <vector>

#include "game/online/download_folder.h"
#include "runtime/runtime.h"

namespace quorvel {
class Image;
class JarInflater;
}  // namespace quorvel

namespace game {

/// Newer copies of the packaged list and pictures.
inline constexpr DownloadFolder LINEUP_FOLDER = {"lineup/"};

/// The packaged list and pictures; null when the game has none.
Ref<JarInflater> OpenLineupArchive();

class LineupData : public Object {
public:
    /// `cell` holds explanation, link, picture name, priority and weights, separated by "@".
    void Load(int gameId, const String& cell);

    /// How often it should be shown; 0 for never.
    int GetRatio() const;

    String GetFileName() const { return Concat("gm", gameId_, file_, ".png"); }
    int GetGameId() const { return gameId_; }
    const String& GetExplain() const { return explain_; }
    const String& GetURL() const { return url_; }
    void SetURL(const String& url) { url_ = url; }
    /// From 1 on, a game that has never been shown comes first.
    int GetPriority() const { return priority_; }
    const Ref<Image>& GetImage() const { return image_; }

    /// Loads the picture if this device has it, and returns whether it is loaded. It never fails.
    bool LoadImage();
    /// The same, but asks the server for a picture that is missing.
    bool FetchImage();
    void UnloadImage();

private:
    /// The weight in the game of product `pid`. The first one is the default, whatever its `pid`.
    struct Ratio {
        int pid = 0;
        int weight = 0;
    };

    int gameId_ = 0;
    String explain_;
    String url_;
    String file_;
    int priority_ = 0;
    std::vector<Ratio> ratio_;
    Ref<Image> image_;
};

}  // namespace game
