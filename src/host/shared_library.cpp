#include "host/shared_library.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace host {
namespace {

/// As the dynamic loader reports a library that it cannot load, and stops there.
[[noreturn]] void Fail(const char* what) {
    const char* detail = dlerror();
    std::fflush(nullptr);
    std::fprintf(stderr, "%s: %s: %s\n", program_invocation_name, what, detail != nullptr ? detail : "unknown error");
    std::_Exit(127);
}

}  // namespace

SharedLibrary SharedLibrary::Open(const char* name) {
    // Local: the library's symbols bind nothing of any other library loaded later. Lazy: a function that the
    // libraries it brings call of each other is bound at its first call, and most are never called, where binding
    // each here would look it up through every library loaded before. A library built to bind at once still does,
    // and the symbol versions that each one needs are still checked here.
    void* handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
    if (handle == nullptr) Fail("error while loading shared libraries");
    return SharedLibrary(static_cast<Handle>(handle));
}

void (*SharedLibrary::Find(const char* name) const)() {
    dlerror();
    void* address = dlsym(handle_, name);
    if (address == nullptr) Fail("symbol lookup error");
    return reinterpret_cast<void (*)()>(address);
}

}  // namespace host
