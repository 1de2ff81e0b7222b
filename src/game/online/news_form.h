// NewsForm: fetches the maker's news and their banners, and keeps a copy for when the server cannot be reached.
#pragma once

#include <vector>

#include "game/online/single.h"
#include "game/screen/my_form_base.h"

namespace quorvel {
class Image;
}

namespace game {

inline constexpr int FORMID_NEWS = 913;

class NewsForm : public MyFormBase, public Single<NewsForm> {
public:
    NewsForm() : MyFormBase(FORMID_NEWS) {}

    /// It blocks. The news are active afterwards only if every one of them has its banner.
    void GetNewsData();
    bool isNewsActive() const { return active; }

    // These run in parallel.
    const std::vector<Ref<Image>>& GetBnrImgList() const { return bnrImgList; }
    const std::vector<String>& GetIntroList() const { return introList; }
    const std::vector<String>& GetBnrIntroList() const { return bnrIntroList; }
    const std::vector<String>& GetUrlList() const { return urlList; }

private:
    void SplitList();
    bool LoadBanners();
    void SetNewsDataToDevice() const;

    Bytes byteDataList;  ///< Records separated by "|", their fields by "#".
    std::vector<String> imgNameList;
    std::vector<String> introList;
    std::vector<String> bnrIntroList;
    std::vector<String> urlList;
    std::vector<Bytes> byteImgList;
    std::vector<Ref<Image>> bnrImgList;
    bool active = false;
};

}  // namespace game
