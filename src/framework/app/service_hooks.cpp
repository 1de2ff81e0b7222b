/*
 * Keeps one pointer to the installed hooks, and answers with a do-nothing instance while it is
 * null.
 */
#include "framework/app/service_hooks.h"

namespace quorvel {
namespace {

ServiceHooks* installedHooks = nullptr;

}  // namespace

ServiceHooks& ServiceHooks::Get() {
    static ServiceHooks inert;
    return installedHooks != nullptr ? *installedHooks : inert;
}

void ServiceHooks::Install(ServiceHooks* hooks) {
    installedHooks = hooks;
}

}  // namespace quorvel
