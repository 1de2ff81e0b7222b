/*
 * Turns a raised event into one OnEvent call on the current application's control; the overload
 * with key and value pairs first packs them into a dictionary for the overload that takes one.
 */
#include "framework/app/common_control.h"

#include "framework/app/application.h"

namespace quorvel {

void CommonControl::Parameters::Set(const String& key, const AnyValue& value) {
    for (auto& entry : entries_) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    entries_.emplace_back(key, value);
}

Id CommonControl::Declare(int value, const String& name) {
    return Id(value, "quorvel.tessel.ui.CommonControl", name);
}

void CommonControl::DoEvent(const Id& evtId, int value, const String& key1, const AnyValue& value1, const String& key2,
                            const AnyValue& value2, const String& key3, const AnyValue& value3) {
    Parameters param;
    // Order matters when keys repeat: if key1 equals key3, value3 ends up in the first slot.
    for (const auto& [key, given] : {std::pair(key1, value1), std::pair(key2, value2), std::pair(key3, value3)}) {
        if (!key.IsNull()) param.Set(key, given);
    }
    DoEvent(evtId, value, std::move(param));
}

void CommonControl::DoEvent(const Id& evtId, int value, Parameters param) {
    IApplication::GetCurrentApp().GetCommonControl()->OnEvent(evtId, value, param);
}

}  // namespace quorvel
