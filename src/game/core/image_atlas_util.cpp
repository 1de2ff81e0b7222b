/*
 * Turns saved atlas layouts into hints and writes the current atlases back out as the same kind of
 * data. `Load` fills the shared `hints_` and `loadList_`, which `Check`, `SetHint`,
 * `GetAtlasIndex` and `GetImgList` then read, so it has to run before them. `SetHint` hands each
 * hint's text to a new atlas, while `Save` collects the text from the atlas manager and does not
 * touch `hints_`. `Save` and `Load` must keep the same field order, as the stream carries no tags.
 */
#include "game/core/image_atlas_util.h"

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/io/stream_util.h"
#include "framework/render/image.h"
#include "framework/render/image_atlas_manager.h"
#include "game/core/string_array_stream.h"

namespace game::ImageAtlasUtil {

/// The text has a line for each column of the atlas, then one for each image; both after their number.
Hint::Hint(int index, const String& text) : atlasIndex_(index), text_(text) {
    StringArrayStream lines(text, "\n");
    // Each row adds one pair whatever its values, so the row count alone sets `imgSize()`: 512
    // rows give a 512 by 512 atlas.
    for (const String& point : lines.GetStringArray()) {
        StringArrayStream cells(point, ",");
        const int first = cells.GetInt();
        const int second = cells.GetInt();
        heightPointList_.push_back({first, second});
    }
    for (int left = lines.GetInt(); left > 0; left--) {
        StringArrayStream cells = lines.GetStringArrayStream(",");
        const String name = cells.GetString();
        const int x = cells.GetInt();
        const int y = cells.GetInt();
        const int width = cells.GetInt();
        const int height = cells.GetInt();
        imgInfoList_.push_back({name, x, y, width, height});
    }
}

bool Hint::ImageInfo::Matches(const Image& image) const {
    if (image.GetName().IsNullOrEmpty()) {
        Log::Info("画像読込時に画像名を消さないでください");
        return false;
    }
    // The name is compared before the size, so the two log lines appear only for an image that
    // kept its name but changed its dimensions, such as 64,64 now against 64,32 in the atlas.
    if (image.GetName() != name_) return false;
    if (image.Width() == w_ && image.Height() == h_) return true;
    Log::Info(Concat("org ", name_, " : ", image.Width(), ",", image.Height()));
    Log::Info(Concat("atl ", name_, " : ", w_, ",", h_));
    return false;
}

std::vector<std::pair<Ref<Image>, int>> GetImgList(const Images& imgs) {
    std::vector<std::pair<Ref<Image>, int>> list;
    for (const Ref<Image>& image : imgs) {
        // Null images are dropped, so positions in the result can differ from those in `imgs`.
        if (image) list.emplace_back(image, GetAtlasIndex(image->GetName()));
    }
    return list;
}

bool Load(const Bytes& dat, const std::vector<PackageEntry>& list) {
    loadList_.clear();
    hints_.clear();
    if (!dat || dat.Length() == 0) return false;
    try {
        ByteArrayInputStream stream(dat);
        for (int left = StreamUtil::ReadInt(stream); left > 0; left--) {
            // Read into a local first, since C++ does not fix the order in which function
            // arguments are evaluated.
            const int index = StreamUtil::ReadInt(stream);
            hints_.emplace_back(index, StreamUtil::ReadString(stream));
        }
        for (int left = StreamUtil::ReadInt(stream); left > 0; left--) {
            const int rsId = StreamUtil::ReadInt(stream);
            loadList_.push_back({rsId, StreamUtil::ReadInt(stream)});
        }
        // Order counts as well as content: the same packages in another sequence give false. The
        // hints stay loaded in that case; only the exception path empties them again.
        return loadList_ == list;
    } catch (const Exception& e) {
        if (Config::DEBUG) Log::Info("ImageAtlasのヒントの読込に失敗しました", e);
        loadList_.clear();
        hints_.clear();
        return false;
    }
}

bool Check(int size, const Images& imgs) {
    const auto isPresent = [&](const Hint::ImageInfo& info) {
        return std::ranges::any_of(imgs, [&](const Ref<Image>& image) { return image && info.Matches(*image); });
    };
    return std::ranges::any_of(hints_, [&](const Hint& hint) {
        // Surplus images in `imgs` do no harm: a hint naming A and B passes for A, B and C.
        return hint.imgSize() == size && std::ranges::all_of(hint.imgInfoList_, isPresent);
    });
}

bool SetHint() {
    ImageAtlasManager& atlases = ImageAtlasManager::GetInstance();
    for (const Hint& hint : hints_) {
        atlases.CreateImageAtlas(hint.atlasIndex_, hint.imgSize(), hint.imgSize(), Image::Format::ARGB32,
                                 Image::Filter::Default);
        atlases.GetAtlas(hint.atlasIndex_)->SetHint(hint.text_);
    }
    return !hints_.empty();
}

int GetAtlasIndex(const String& name) {
    for (const Hint& hint : hints_) {
        if (std::ranges::count(hint.imgInfoList_, name, &Hint::ImageInfo::name_) > 0) return hint.atlasIndex_;
    }
    return Image::NO_ATLAS;
}

Bytes Save(const std::vector<PackageEntry>& list) {
    const ImageAtlasManager& atlases = ImageAtlasManager::GetInstance();
    std::vector<int> ids;
    // Ids can have gaps. With atlases at 0 and 2 only, the count written is 2, and each text
    // follows its own id.
    for (int id = 0; id < atlases.GetAtlasCount(); id++) {
        if (atlases.GetAtlas(id)) ids.push_back(id);
    }

    ByteArrayOutputStream os;
    StreamUtil::WriteInt(os, std::ssize(ids));
    for (const int id : ids) {
        StreamUtil::WriteInt(os, id);
        StreamUtil::WriteString(os, atlases.GetAtlas(id)->GetHint());
    }
    StreamUtil::WriteInt(os, std::ssize(list));
    for (const PackageEntry& entry : list) {
        StreamUtil::WriteInt(os, entry.rsId);
        StreamUtil::WriteInt(os, entry.atlasSize);
    }
    return os.ToByteArray();
}

}  // namespace game::ImageAtlasUtil
