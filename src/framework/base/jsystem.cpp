#include "framework/base/jsystem.h"

#include <cstdio>
#include <cstdlib>

#include "framework/base/config.h"
#include "framework/base/java_plugin.h"
#include "host/machine.h"
#include "host/settings.h"
#include "runtime/clock.h"

namespace quorvel {

JRuntime& JRuntime::GetRuntime() {
    static JRuntime instance;
    return instance;
}

void JRuntime::Exit(int status) {
    // Static destructors do not run: workers may still be using what they would destroy.
    std::fflush(nullptr);
    std::_Exit(status);
}

int64_t JRuntime::FreeMemory() {
    return JavaPlugin::FreeMemory();
}

int64_t JRuntime::TotalMemory() {
    return JavaPlugin::TotalMemory();
}

int64_t JSystem::CurrentTimeMillis() {
    return Clock::NowMillis();
}

void JSystem::Exit(int status) {
    JRuntime::GetRuntime().Exit(status);
}

void JSystem::Gc() {
    JRuntime::GetRuntime().Gc();
}

String JSystem::GetProperty(const String& key) {
    if (key != "microedition.platform" && key != "Platform") return nullptr;
    // A desktop has no name given to it as a phone has: on an iPhone build its network name stands for it.
    if (Config::APPLI_TYPE == Config::APPLITYPE_IPHONE) return String(host::GetMachineName());
    return host::settings::GetString("device.model", "Desktop");
}

}  // namespace quorvel
