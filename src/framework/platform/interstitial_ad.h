// InterstitialAd: a full-screen advertisement. A worker loads it, shows it and disposes of it.
#pragma once

#include "runtime/runtime.h"

namespace host {
class Interstitial;
}

namespace quorvel {

class Graphics;

class InterstitialAd : public Object {
public:
    enum class State { None = -1, Load = 0, Loaded = 1, Show = 2, Close = 3, Error = 10 };

    static constexpr int COUNTDOWN_MILISECOND = 3000;

    InterstitialAd() { isEnabledCountDown_ = true; }

    void SetAdUnitId(const String& adUnitId);

    /// Waits up to 20 seconds; true only when there is an advertisement to show.
    bool Load();

    /// Counts down, shows it until the player closes it, and disposes of it.
    void Show();
    void Dispose();

    State GetState() const;
    bool IsLoaded() const;

    void SetEnabledCountDown(bool enabled) { isEnabledCountDown_ = enabled; }
    static void DisableShowLoading() { showLoading_ = false; }

    /// The notice that an advertisement is loading or about to begin, over every screen.
    static void DrawLoading(Graphics& g);

private:
    void AwaitLoad();
    static void DrawCountDown(Graphics& g, float scale);
    static void DrawWaitingNotice(Graphics& g, float scale);

    static inline bool showLoading_ = false;
    static inline bool showCountDown_ = false;
    static inline int64_t showCountBegin_ = 0;
    static inline bool isEnabledCountDown_ = false;

    String adUnitId_;
    Ref<host::Interstitial> object_;
};

}  // namespace quorvel
