#include "framework/app/common_control.h"

#include "framework/app/application.h"

namespace quorvel {

Id CommonControl::Declare(int value, const String& name) {
    return Id(value, "quorvel.CommonControl", name);
}

void CommonControl::DoEvent(const Id& evtId, int value, const String& key1, const AnyValue& value1, const String& key2,
                            const AnyValue& value2, const String& key3, const AnyValue& value3) {
    Parameters param;
    for (const auto& [key, given] : {std::pair(key1, value1), std::pair(key2, value2), std::pair(key3, value3)}) {
        if (!key.IsNull()) param.try_emplace(key, given);
    }
    DoEvent(evtId, value, std::move(param));
}

void CommonControl::DoEvent(const Id& evtId, int value, Parameters param) {
    param.erase(String());
    IApplication::GetCurrentApp().GetCommonControl()->OnEvent(evtId, value, param);
}

}  // namespace quorvel
