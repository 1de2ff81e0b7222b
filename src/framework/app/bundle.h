// Bundle: the keys and values that come with a launch intent.
#pragma once

#include <map>

#include "runtime/runtime.h"

namespace quorvel {

class Bundle : public Object {
public:
    Bundle() = default;
    /// Reads pairs such as `a=1, b="x y"`. A last key without a value is dropped.
    explicit Bundle(const String& data);

    Array<String> Keys() const;
    bool ContainsKey(const String& key) const { return data_.contains(key); }
    bool IsEmpty() const { return data_.empty(); }

    /// These throw for a missing key, or a value that is no such number.
    String GetString(const String& key) const;
    int GetInt(const String& key) const;
    int64_t GetLong(const String& key) const;
    float GetFloat(const String& key) const;

    String GetString(const String& key, const String& defaultValue) const;
    int GetInt(const String& key, int defaultValue) const;
    int64_t GetLong(const String& key, int64_t defaultValue) const;
    float GetFloat(const String& key, float defaultValue) const;

private:
    std::map<String, String> data_;
};

}  // namespace quorvel
