// MyLobi: the way into the companion app for chat and rankings.
#pragma once

#include "runtime/runtime.h"

namespace game {

class LobiManager {
public:
    static constexpr int TYPE_CHAT = 0;
    static constexpr int TYPE_RANKING = 1;

    /// The game's manager, once `MyLobi::GetInstance` has made it; else null.
    static Ref<LobiManager> GetInstance() { return instance_; }

    virtual ~LobiManager() = default;
    virtual Array<Array<int64_t>> GetScoreList() const = 0;
    /// Whether the app is offered outside Japan.
    virtual bool IsGlobal() const = 0;

    bool IsEnabled() const;
    Bytes WriteSendData(int type, int number) const;
    /// Saves everything, and leaves for one of the app's pages.
    void Open(int type, int number) const;

protected:
    LobiManager();

    static inline Ref<LobiManager> instance_;

    /// The country of the device's locale when the manager was made.
    String country_;
};

/// The game's chat-and-ranking hooks. It keeps no `apdat_`: the scores come from `App()` where they are asked for.
class MyLobi final : public LobiManager {
public:
    static constexpr bool GLOBAL = false;
    static constexpr int CHAT_NUMBER_GENERAL = 0;
    static constexpr int RANKING_NUMBER_PLAY_POINT = 0;

    static MyLobi& GetInstance();

    Array<Array<int64_t>> GetScoreList() const override;
    bool IsGlobal() const override { return GLOBAL; }
};

}  // namespace game
