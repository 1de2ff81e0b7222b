// ImageAtlas: hint texts, atlases loaded from a prepared picture, and writing that picture.
//
// A hint is a count and that many skyline points "x,y", then a count and that many lines
// "name,x,y,width,height[,alpha type]", one to a line.
#include <algorithm>
#include <set>

#include "framework/base/boxed.h"
#include "framework/base/log.h"
#include "framework/render/image_atlas.h"

namespace quorvel {
namespace {

enum HintField { FIELD_NAME, FIELD_X, FIELD_Y, FIELD_WIDTH, FIELD_HEIGHT, FIELD_ALPHA_TYPE };

/// Hands out the lines of a hint, split into their fields.
class HintReader {
public:
    explicit HintReader(const String& text) : lines_(text.Split(u'\n')) {}

    Array<String> ReadFields(int atLeast) {
        const Array<String> fields = next_ < lines_.Length() ? lines_[next_++].Split(u',') : Array<String>(0);
        if (fields.Length() < atLeast) {
            throw FormatException(Concat("SetHint: line ", next_, " is incomplete"));
        }
        return fields;
    }

    int ReadCount() { return JInteger::ParseInt(ReadFields(1)[0]); }

private:
    Array<String> lines_;
    int next_ = 0;
};

class ExcludedFiles {
public:
    explicit ExcludedFiles(const Array<String>& files) {
        for (const String& file : files ? files : Array<String>(0)) {
            names_.insert(file);
            if (!file.Contains(u'.')) {
                names_.insert(file + ".png");
            }
        }
    }

    bool Contains(const String& name) const {
        const int folderEnd = std::max(name.LastIndexOf(u'/'), name.LastIndexOf(u'\\'));
        return names_.contains(name) || names_.contains(name.Substring(folderEnd + 1));
    }

private:
    std::set<String> names_;
};

Ref<AtlasRegion> ParseHintRegion(const Array<String>& fields) {
    const auto region = Make<AtlasRegion>();
    region->X = JInteger::ParseInt(fields[FIELD_X]);
    region->Y = JInteger::ParseInt(fields[FIELD_Y]);
    region->Width = JInteger::ParseInt(fields[FIELD_WIDTH]);
    region->Height = JInteger::ParseInt(fields[FIELD_HEIGHT]);
    if (fields.Length() > FIELD_ALPHA_TYPE) {
        region->AlphaType = JInteger::ParseInt(fields[FIELD_ALPHA_TYPE]);
    }
    region->Hint = true;
    return region;
}

String FormatHintRegion(const AtlasRegion& region) {
    const int x = region.Valid ? region.X : AtlasRegion::UNPLACED;
    const int y = region.Valid ? region.Y : AtlasRegion::UNPLACED;
    return Concat(region.Image->GetFullName(), ",", x, ",", y, ",", region.Width, ",", region.Height, ",",
                  region.Image->GetAlphaType());
}

Bytes EncodePng(const host::Texture2D& texture) {
    return Bytes::From(texture.EncodeToPng());
}

}  // namespace

String ImageAtlas::GetHintKey(const String& name, int width, int height) {
    return Concat(name, ",", width, ",", height);
}

String ImageAtlas::GetHint() const {
    std::string skyline = std::to_string(heightMap_.size());
    for (const HeightPoint& point : heightMap_) {
        skyline += "\n" + Concat(point.X, ",", point.Y).Utf8();
    }
    std::string lines;
    int count = 0;
    for (const Ref<AtlasRegion>& region : regions_) {
        if (region->Image->name_.IsNullOrEmpty()) {
            Log::Info("GetHint : 名前が設定されてないイメージがあります");
            continue;
        }
        lines += "\n" + FormatHintRegion(*region).Utf8();
        ++count;
    }
    return skyline + "\n" + std::to_string(count) + lines;
}

void ImageAtlas::SetHint(const String& data, const Array<String>& excludeFiles) {
    // The reset unlinks every region, and an image placed here has no texture of its own any more: without its
    // pixels back first it would be left drawing nothing.
    if (type_ == Types::Create) {
        AtlasToImages();
    }
    hintRegions_.clear();
    hintHeightMap_.clear();
    Reset();
    try {
        ParseHint(data, excludeFiles);
    } catch (const Exception& error) {
        Log::Info(error);
        hintRegions_.clear();
        hintHeightMap_.clear();
        // Mend: a malformed hint is ignored whole; left in the grid, the lines read before the fault would keep room
        // from images with no hint behind them.
        ResetLayout();
    }
    CopyHintSkyline();
}

void ImageAtlas::ParseHint(const String& data, const Array<String>& excludeFiles) {
    hintRegions_.clear();
    hintHeightMap_.clear();
    HintReader reader(data);
    for (int points = reader.ReadCount(); points > 0; --points) {
        const Array<String> fields = reader.ReadFields(2);
        hintHeightMap_.push_back({JInteger::ParseInt(fields[0]), JInteger::ParseInt(fields[1])});
    }
    const ExcludedFiles excluded(excludeFiles);
    for (int lines = reader.ReadCount(); lines > 0; --lines) {
        const Array<String> fields = reader.ReadFields(FIELD_HEIGHT + 1);
        if (excluded.Contains(fields[FIELD_NAME])) {
            continue;
        }
        // A later line under the same key replaces the earlier one in the map, but the earlier rectangle stays in the
        // grid until the next reset.
        const Ref<AtlasRegion> region = ParseHintRegion(fields);
        hintRegions_[Concat(fields[FIELD_NAME], ",", fields[FIELD_WIDTH], ",", fields[FIELD_HEIGHT])] = region;
        if (region->X != AtlasRegion::UNPLACED) {
            RegistBSP(region);
        }
    }
}

void ImageAtlas::Load(Ref<Image> image, const String& hint, const Array<String>& excludeFiles) {
    // Mend: images placed in the atlas being replaced get their pixels back, or they would show the prepared picture.
    AtlasToImages();
    // Mend: the same picture loaded again is kept; disposed first, it would leave the atlas with no texture.
    if (imgAtlas_ && imgAtlas_ != image) {
        imgAtlas_->Dispose();
    }
    SetTextureImage(std::move(image));
    type_ = Types::Load;
    SetHint(hint, excludeFiles);
    reservedApply_ = false;
}

Ref<Image> ImageAtlas::LoadImageFromAtlas(const String& file, const Bytes& data) {
    if (type_ != Types::Load) {
        return nullptr;
    }
    const auto [width, height] = Image::GetAreaSize(data);
    const auto found = hintRegions_.find(GetHintKey(file, width, height));
    // A line for an image that did not fit has no place in the picture: the loader decodes that file itself instead
    // of drawing it from (-1, -1).
    if (found == hintRegions_.end() || found->second->X == AtlasRegion::UNPLACED) {
        return nullptr;
    }
    const AtlasRegion& hint = *found->second;

    const auto image = Make<Image>(imgAtlas_->image_);
    image->name_ = file;
    // Guards against a served image that measures as the whole atlas: it takes its own header's size, not the
    // atlas texture's, so that it places and scales as the file decoded alone would.
    image->width_ = width;
    image->height_ = height;
    image->alphaType_ = hint.AlphaType;
    image->imageAtlasId_ = id_;

    const Ref<AtlasRegion> region = AddRegion(image, width, height);
    region->X = hint.X;
    region->Y = hint.Y;
    region->Valid = true;
    region->Hint = true;
    RegistBSP(region);
    return image;
}

Bytes ImageAtlas::GetPng(bool trim) const {
    if (trim) {
        try {
            return GetTrimmedPng();
        } catch (const Exception& error) {
            Log::Info(error);
        }
    }
    return EncodePng(*imgAtlas_->GetTexture2D());
}

Bytes ImageAtlas::GetTrimmedPng() const {
    int width = 0;
    int height = 0;
    for (const Ref<AtlasRegion>& region : regions_) {
        if (region->Valid) {
            width = std::max(width, region->X + region->Width);
            height = std::max(height, region->Y + region->Height);
        }
    }
    host::Texture2D trimmed(width, height);
    trimmed.SetPixels(imgAtlas_->ReadTexels(0, 0, width, height));
    return EncodePng(trimmed);
}

}  // namespace quorvel
