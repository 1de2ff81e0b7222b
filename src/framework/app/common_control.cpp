#include "framework/app/common_control.h"

#include "framework/app/application.h"

namespace quorvel {

Id CommonControl::Declare(int value, const String& name) {
    return Id(value, "quorvel.CommonControl", name);
}

void CommonControl::DoEvent(const Id& evtId, int value, Parameters param) {
    param.erase(String());
    IApplication::GetCurrentApp().GetCommonControl()->OnEvent(evtId, value, param);
}

}  // namespace quorvel
