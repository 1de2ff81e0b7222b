// Libraries that the program opens when it first needs them rather than before main(), each behind a typed table
// of its functions.
#pragma once

#include <atomic>

namespace host {

/// A library opened by its versioned name for the rest of the run. A library or a symbol that cannot be found ends
/// the program as the dynamic loader would have before main(): its message on standard error and exit code 127.
class SharedLibrary {
public:
    static SharedLibrary Open(const char* name);

    /// The function `name`, of the type `F` that the library's header declares.
    template <class F>
    F* Function(const char* name) const {
        return reinterpret_cast<F*>(Find(name));
    }

    /// Points `slot` at the function `name`, which has the slot's type.
    template <class F>
    void Resolve(F*& slot, const char* name) const {
        slot = Function<F>(name);
    }

private:
    using Handle = struct LinkMap*;

    explicit SharedLibrary(Handle handle) : handle_(handle) {}

    void (*Find(const char* name) const)();

    Handle handle_;
};

/// Declares `Table`, a struct of pointers to functions of one library, and `Open##Table()`, which opens the library
/// `soname` and points each member at its function. `LIST(X)` names them, as `X(member, function)`.
#define TORVANE_LIBRARY_TABLE(Table, soname, LIST) \
    TORVANE_LIBRARY_STRUCT(Table, LIST)            \
    TORVANE_LIBRARY_OPEN(Table, soname, LIST)

/// The two halves of `TORVANE_LIBRARY_TABLE`, for a table that a header shares: the struct, and in one source file the
/// function that opens the library.
#define TORVANE_LIBRARY_STRUCT(Table, LIST) \
    struct Table {                          \
        LIST(TORVANE_TABLE_MEMBER)          \
    };
#define TORVANE_LIBRARY_OPEN(Table, soname, LIST)                                  \
    Table Open##Table() {                                                          \
        const ::host::SharedLibrary library = ::host::SharedLibrary::Open(soname); \
        Table table{};                                                             \
        LIST(TORVANE_TABLE_RESOLVE)                                                \
        return table;                                                              \
    }
#define TORVANE_TABLE_MEMBER(member, function) decltype(&::function) member;
#define TORVANE_TABLE_RESOLVE(member, function) library.Resolve(table.member, #function);

/// A library's table of functions, loaded once: by the first call of `Get`, or earlier by `Preload` on a thread that
/// touches nothing but libraries. `Table` is a plain struct of function pointers, and `resolve` opens the library and
/// fills one in.
template <class Table>
class DeferredLibrary {
public:
    explicit constexpr DeferredLibrary(Table (*resolve)()) : resolve_(resolve) {}

    /// Loads on this thread, unless loading has begun.
    void Preload() {
        if (Claim()) Load();
    }

    /// Waits for a load that has begun, or loads on this thread.
    const Table& Get() {
        int state = state_.load(std::memory_order_acquire);
        if (state == READY) return table_;
        if (Claim()) {
            Load();
            return table_;
        }
        while ((state = state_.load(std::memory_order_acquire)) != READY) {
            state_.wait(state, std::memory_order_acquire);
        }
        return table_;
    }

private:
    static constexpr int IDLE = 0;
    static constexpr int LOADING = 1;
    static constexpr int READY = 2;

    bool Claim() {
        int idle = IDLE;
        return state_.compare_exchange_strong(idle, LOADING, std::memory_order_acq_rel);
    }

    void Load() {
        table_ = resolve_();
        state_.store(READY, std::memory_order_release);
        state_.notify_all();
    }

    Table (*resolve_)();
    Table table_{};
    // Left as it is at exit: a thread still loading may write it then.
    std::atomic<int> state_{IDLE};
};

}  // namespace host
