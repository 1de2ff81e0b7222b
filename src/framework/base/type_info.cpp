/*
 * Looks members up by name, first match winning, and throws where a description lacks what is
 * asked of it: a setter or an enumeration.
 */
#include "framework/base/type_info.h"

namespace quorvel {
namespace {

const FieldInfo* FindNamed(const std::deque<FieldInfo>& members, const String& name) {
    const auto found = std::ranges::find(members, name, &FieldInfo::name);
    // The pointer survives later additions, because a deque does not move its elements on
    // push_back.
    return found == members.end() ? nullptr : &*found;
}

}  // namespace

void FieldInfo::SetValue(Object* object, const AnyValue& value) const {
    if (!setter) throw InvalidOperationException(name + " is read-only.");
    setter(object, value);
}

String TypeInfo::Name() const {
    // In "a.B+C" the later separator is the plus at 3, so the text from 4 on, "C", remains.
    return fullName_.Substring(std::max(fullName_.LastIndexOf(u'.'), fullName_.LastIndexOf(u'+')) + 1);
}

const FieldInfo* TypeInfo::FindField(const String& name) const {
    return FindNamed(fields_, name);
}

const FieldInfo* TypeInfo::FindProperty(const String& name) const {
    return FindNamed(properties_, name);
}

AnyValue TypeInfo::ToEnum(int value) const {
    if (!toEnum_) throw ArgumentException(fullName_ + " is not an enumeration.");
    return toEnum_(value);
}

int EnumArray::GetLength(const TypeInfo& type) {
    int length = 0;
    for (const int value : type.EnumValues()) {
        // Values 0, 2 and 5 give 6, gaps included.
        length = std::max(length, value + 1);
    }
    return length;
}

}  // namespace quorvel
