#include "framework/platform/packed_text.h"

#include <vector>

namespace quorvel::native::StringUtil {
namespace {

bool IsSpecial(char16_t unit) {
    return unit < 0x80 && std::string_view(ESCAPES).find(static_cast<char>(unit)) != std::string_view::npos;
}

String Pack(const String& element, const char* /*separators*/) {
    return Escape(element);
}

template <class Element>
String Pack(const Array<Element>& list, const char* separators) {
    String text = "";
    for (int i = 0; i < list.Length(); i++) {
        if (i > 0) text += separators[0];
        text += Pack(list[i], separators + 1);
    }
    return text;
}

template <class Element>
Array<Element> Unpack(const String& src, char16_t separator, Element (*read)(const String&)) {
    if (src.IsNull()) return nullptr;
    const Array<String> pieces = Split(src, separator);
    const Array<Element> list(pieces.Length());
    std::ranges::transform(pieces, list.begin(), read);
    return list;
}

}  // namespace

String Escape(const String& str) {
    if (str.IsNull()) return "";
    std::u16string text = u"\"";
    for (const char16_t unit : str) {
        if (IsSpecial(unit)) text += u'\\';
        text += unit;
    }
    return text + u'"';
}

String Unescape(const String& str) {
    if (str.Length() == 0) return nullptr;
    std::u16string text;
    for (int i = 1; i < str.Length() - 1; i++) {
        if (IsSpecial(str[i])) i++;
        text += str[i];
    }
    return text;
}

Array<String> Split(const String& src, char16_t sep) {
    std::vector<String> pieces;
    int start = 0;
    for (int i = 0; i < src.Length(); i++) {
        if (src[i] == u'\\') {
            i++;
        } else if (src[i] == sep) {
            pieces.push_back(src.Substring(start, i - start));
            start = i + 1;
        }
    }
    pieces.push_back(src.Substring(start));
    return Array<String>::From(pieces);
}

String GetString(const Array<String>& ary) {
    return ary ? Pack(ary, ESCAPES) : nullptr;
}

String GetString(const Array<Array<String>>& ary) {
    return ary ? Pack(ary, ESCAPES) : nullptr;
}

String GetString(const Array<Array<Array<String>>>& ary) {
    return ary ? Pack(ary, ESCAPES) : nullptr;
}

Array<String> GetStrArray(const String& src) {
    return Unpack(src, u',', Unescape);
}

Array<Array<String>> GetStrArray2(const String& src) {
    return Unpack(src, u'&', GetStrArray);
}

Array<Array<Array<String>>> GetStrArray3(const String& src) {
    return Unpack(src, u'@', GetStrArray2);
}

}  // namespace quorvel::native::StringUtil
