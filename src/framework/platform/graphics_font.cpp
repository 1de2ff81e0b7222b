/*
 * Keeps pictures of rendered texts by file name, loads them from the current language's folder on
 * demand and draws them. Draw searches by name alone, whereas Create also compares the
 * description's hash to see whether a picture is up to date. Create puts a new description both in
 * renderData_ and in the queue of GraphicsFontForm, which later fills in its image_; until then
 * Draw finds the entry but returns false. An entry made under another language is dropped when it
 * is next looked up.
 */
#include "framework/platform/graphics_font.h"

#include <map>
#include <optional>

#include "framework/app/application.h"
#include "framework/app/form_manager_base.h"
#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "framework/io/storage.h"
#include "framework/platform/graphics_font_form.h"
#include "framework/platform/library_window.h"
#include "framework/render/image.h"
#include "framework/text/language.h"

namespace quorvel::GraphicsFont {
namespace {

/// The pictures are captured at this scale, in percent, and so are drawn at half their size.
constexpr float CAPTURE_RATIO = 200;
constexpr float DRAW_SCALE = 100 / CAPTURE_RATIO;
constexpr int VERTICAL_ANCHORS = Graphics::ANCHOR_TOP | Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_BOTTOM;
// In a request, 0 accepts any picture. In hashCode_ it means that none was stored, and GetHashCode
// works the hash out.
constexpr int ANY_HASH = 0;

/// The pictures loaded or made, by file name.
std::map<String, Ref<Data>> renderData_;

String CurrentLanguage() {
    return Language::GetLanguageCode().ToLower();
}

Array<int> GetInts(const String& s) {
    return s.IsNull() ? nullptr : StringUtil::SplitIntegers(s, ",");
}

// Needs at least three numbers when there is a text at all; a missing fourth makes the colour
// opaque.
ColorF GetColor(const String& s) {
    if (s.IsNullOrEmpty()) return Color();
    const Array<int> channels = GetInts(s);
    return Color(channels[0], channels[1], channels[2], channels.Length() > 3 ? channels[3] : 255);
}

template <class Source>
Array<ColorF> ToColors(const Array<Source>& sources, ColorF (*convert)(Source)) {
    // A null source gives an empty array, so callers can loop over the result without a check.
    const Array<ColorF> colors(sources ? sources.Length() : 0);
    for (int i = 0; i < colors.Length(); i++) {
        colors[i] = convert(sources[i]);
    }
    return colors;
}

// "255,0,0|0,0,255,128" gives an opaque red and a half transparent blue.
Array<ColorF> GetColors(const String& list) {
    return ToColors<String>(StringUtil::Split(list, "|"), [](String s) { return GetColor(s); });
}

// This text is part of what GetHashCode hashes. Another format would change the hashes, and Create
// would no longer recognise pictures whose hash was stored before.
String Describe(const ColorF& color) {
    return Concat("RGBA(", color.r, ", ", color.g, ", ", color.b, ", ", color.a, ")");
}

Bytes ReadResource(const String& file, const char* suffix) {
    return Storage::Read(Storage::MEDIA_RESOURCE, false, Concat(GetFolder(), "/", file, suffix));
}

void Forget(const String& file) {
    const auto found = renderData_.find(file);
    if (found == renderData_.end()) return;
    // Whoever else holds this Data loses its picture too, as the image belongs to the shared
    // object.
    found->second->Dispose();
    renderData_.erase(found);
}

/// `hashCode` is absent for a search by file name alone, which reads no stored hash.
Ref<Data> Load(const String& file, std::optional<int> hashCode) {
    const Bytes picture = ReadResource(file, IMAGE_SUFFIX);
    if (!picture) return nullptr;
    const auto data = Make<Data>();
    data->File = file;
    if (hashCode) {
        if (const Bytes stored = ReadResource(file, HASH_SUFFIX)) {
            data->hashCode_ = JInteger::ParseInt(StringUtil::GetString(stored).Trim());
        }
        // A picture without a stored hash has 0 here and so fails every request for a particular
        // one. The check stands before the image is loaded, which spares that work on a mismatch.
        if (*hashCode != ANY_HASH && *hashCode != data->hashCode_) return nullptr;
    }
    data->image_ = Image::Load(picture);
    return data;
}

Ref<Data> Find(const String& file, std::optional<int> hashCode) {
    if (const auto found = renderData_.find(file); found != renderData_.end()) {
        const Ref<Data> cached = found->second;
        // A picture first loaded by name carries no stored hash, so its hash comes from a default
        // description. A later request with a hash then normally fails here and loads the file
        // again, this time with its hash.
        const bool sameDescription = hashCode.value_or(ANY_HASH) == ANY_HASH || *hashCode == cached->GetHashCode();
        if (sameDescription && cached->langCode_ == CurrentLanguage()) return cached;
        Forget(file);
    }
    const Ref<Data> loaded = Load(file, hashCode);
    // A failed load is not remembered, so the next search reads the storage again.
    if (loaded) renderData_[file] = loaded;
    return loaded;
}

Ref<Data> Search(const String& file) {
    return Find(file, std::nullopt);
}

Ref<Data> Search(const String& file, int hashCode) {
    return Find(file, hashCode);
}

}  // namespace

Data::Data() : langCode_(CurrentLanguage()) {}

Data::Data(const String& file, const String& text, int fontSize, int wideSize, const Array<ColorF>& fontColors,
           const Array<int>& fontColorEasing, const ColorF& shadowColor, const Array<ColorF>& outlineColors)
    : File(file.Split(u'.')[0]),
      Text(Language::TranslateText(text)),
      FontSize(fontSize),
      WideSize(wideSize),
      // No font colours are none rather than null, as no outlines are: the description's hash reads every colour.
      FontColors(fontColors ? fontColors : Array<ColorF>(0)),
      FontColorEasing(fontColorEasing),
      OutlineColors(outlineColors ? outlineColors : Array<ColorF>(0)),
      ShadowColor(shadowColor),
      langCode_(CurrentLanguage()) {}

Data::Data(const String& file, const String& text, int fontSize, int wideSize, const Array<int>& fontColors,
           const Array<int>& fontColorEasing, int shadowColor, const Array<int>& outlineColors)
    : Data(file, text, fontSize, wideSize, ToColors(fontColors, Graphics::ArgbToColor), fontColorEasing,
           Graphics::ArgbToColor(shadowColor), ToColors(outlineColors, Graphics::ArgbToColor)) {}

Data::Data(const String& file, const String& text, int fontSize, int wideSize, const String& fontColors,
           const String& fontColorEasing, const String& shadowColor, const String& outlineColors)
    : Data(file, text, fontSize, wideSize, GetColors(fontColors), GetInts(fontColorEasing), GetColor(shadowColor),
           GetColors(outlineColors)) {}

void Data::Dispose() {
    if (const Ref<Image> image = std::exchange(image_, nullptr)) image->Dispose();
}

int Data::GetHashCode() const {
    // A stored hash wins over the fields, even if they have changed since. Without one, the hash
    // is worked out anew in each call and follows the fields. The language is not part of it; Find
    // compares that separately.
    if (hashCode_ != 0) return hashCode_;
    String description = Concat(File, ",", Text, ",", FontSize, ",", WideSize, ",", Describe(ShadowColor));
    for (const ColorF& color : FontColors) {
        description += "," + Describe(color);
    }
    for (const int easing : FontColorEasing ? FontColorEasing : Array<int>(0)) {
        description += Concat(",", easing);
    }
    for (const ColorF& color : OutlineColors) {
        description += "," + Describe(color);
    }
    return description.HashCode();
}

String GetFolder() {
    return "graphics_font/" + CurrentLanguage();
}

bool Draw(Graphics& g, const String& file, float x, float y, int widthMax, int anchor) {
    const Ref<Data> data = Search(file);
    if (!data || !data->image_) return false;
    const int width = data->image_->Width();
    const int height = data->image_->Height();
    // A picture of 400 by 80 is normally drawn 200 wide. With a limit of 150 the scale falls to
    // 150 / 400 = 0.375 and the height from 40 to 30. An anchor without a vertical part then moves
    // it down by (0.5 - 0.375) * 80 / 2 = 5, which keeps it centred in its usual height.
    const bool narrowed = widthMax != ANY_WIDTH && width * DRAW_SCALE > widthMax;
    const float scale = narrowed ? static_cast<float>(widthMax) / width : DRAW_SCALE;
    const float drop = (anchor & VERTICAL_ANCHORS) == 0 ? (DRAW_SCALE - scale) * height / 2 : 0;

    const LibraryWindow::MatrixScope scaled(g, scale);
    g.BeginLocalCoordinationAt(x, y + drop);
    // Locals are destroyed in reverse order, so the local coordinates end before the scale does.
    const Finally close([&] { g.EndLocalCoordination(); });
    const auto [left, top] = Graphics::GetAnchorPosition(0, 0, width, height, anchor);
    g.DrawImage(data->image_, left, top);
    return true;
}

void Create(const Ref<Data>& data, bool enforce) {
    if (!Config::TESSEL_EDITOR) return;
    if (const Ref<Data> found = Search(data->File, data->GetHashCode()); found && found->image_) {
        if (!enforce) return;
        Forget(data->File);
    }
    // The ratio is in percent and must match exactly: at 200, text of 12 game pixels is captured
    // at 24, and drawing at half size brings it back to 12.
    if (IApplication::GetCurrentApp().GetScaleRatio(false) != CAPTURE_RATIO) {
        Log::Info("[GraphicsFont.Create] 画面の横幅を 480 にしてください。");
        return;
    }
    renderData_[data->File] = data;
    taskList_.push_back(data);
    const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
    // One form works through the whole queue, so a second is not pushed while one is on top.
    if (!As<GraphicsFontForm>(forms->GetTopForm())) forms->Push(Make<GraphicsFontForm>());
}

}  // namespace quorvel::GraphicsFont
