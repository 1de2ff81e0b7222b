#include "framework/app/bundle.h"

#include <vector>

#include "framework/base/boxed.h"

namespace quorvel {
namespace {

bool IsSeparator(char16_t unit) {
    return unit == u' ' || unit == u'\u3000' || unit == u',' || unit == u'=';
}

/// Takes the next token off `rest`, with the unit that ends it.
String TakeToken(std::u16string_view& rest) {
    std::u16string token;
    bool quoted = false;
    while (!rest.empty()) {
        const char16_t unit = rest.front();
        rest.remove_prefix(1);
        if (token.empty() && IsSeparator(unit)) continue;
        // While the token is still empty a quote opens it, even in a token that a quote has opened already.
        if (token.empty() && unit == u'"') {
            quoted = true;
            continue;
        }
        if (quoted ? unit == u'"' && !token.ends_with(u'\\') : IsSeparator(unit)) break;
        token += unit;
    }
    return String(token).Replace("\\\"", "\"").Replace("\\\\", "\\");
}

template <class Number>
Number Parse(const String& text, Number (*parse)(const String&)) {
    try {
        return parse(text);
    } catch (const Exception&) {
        throw Exception();
    }
}

template <class Value, class Read>
Value OrDefault(const Value& defaultValue, Read read) {
    try {
        return read();
    } catch (const Exception&) {
        return defaultValue;
    }
}

}  // namespace

Bundle::Bundle(const String& data) {
    if (data.IsNull()) return;
    std::u16string_view rest = data.Units();
    while (!rest.empty()) {
        const String key = TakeToken(rest);
        // A text that ends with a key (or is empty) has no value to read: the key is dropped, where throwing would
        // lose every pair that came with the intent before it.
        if (rest.empty()) break;
        data_[key] = TakeToken(rest);
    }
}

Array<String> Bundle::Keys() const {
    std::vector<String> keys;
    for (const auto& [key, value] : data_) {
        keys.push_back(key);
    }
    return Array<String>::From(keys);
}

String Bundle::GetString(const String& key) const {
    const auto entry = data_.find(key);
    if (entry == data_.end()) throw Exception();
    return entry->second;
}

int Bundle::GetInt(const String& key) const {
    return Parse<int>(GetString(key), [](const String& text) { return JInteger::ParseInt(text); });
}

int64_t Bundle::GetLong(const String& key) const {
    return Parse<int64_t>(GetString(key), [](const String& text) { return JLong::ParseLong(text); });
}

float Bundle::GetFloat(const String& key) const {
    return Parse<float>(GetString(key), JFloat::ParseFloat);
}

String Bundle::GetString(const String& key, const String& defaultValue) const {
    return ContainsKey(key) ? GetString(key) : defaultValue;
}

int Bundle::GetInt(const String& key, int defaultValue) const {
    return OrDefault(defaultValue, [&] { return GetInt(key); });
}

int64_t Bundle::GetLong(const String& key, int64_t defaultValue) const {
    return OrDefault(defaultValue, [&] { return GetLong(key); });
}

float Bundle::GetFloat(const String& key, float defaultValue) const {
    return OrDefault(defaultValue, [&] { return GetFloat(key); });
}

}  // namespace quorvel
