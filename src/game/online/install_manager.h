// InstallManager: the daily bonus of medals that the club app hands out.
#pragma once

#include <optional>
#include <vector>

#include "runtime/runtime.h"

namespace quorvel {
class OutputStream;
}

namespace game {

/// What the club app knows of one game.
struct GameAppliState {
    int gid_ = 0;
    int flag_ = 0;  ///< 1 once its point bonus was received.
};

/// A bonus that was credited.
struct InstallDataInfo {
    int gid_ = 0;
    int64_t gottenTime_ = 0;
};

/// A bonus as the club app sends it.
struct BonusItem : Object {
    /// Throws for a record that is cut short or would take medals away.
    explicit BonusItem(const Bytes& data);

    void ClampBonusValue(int max) { bonusValue_ = std::min(bonusValue_, max); }

    int gid_ = 0;
    int bonusValue_ = 0;
    int64_t receivedTimeMillis_ = 0;
    int state_ = 0;
    int installDataGid_ = 0;
    std::vector<GameAppliState> gameAppliStateList_;
};

struct IbResult {
    bool IsSuccess() const { return response_ == 0; }

    int response_ = 0;
    String message_;
};

/// It remembers no application, form manager or game state: it asks `App()` and the like where it needs them.
class InstallManager : public Object {
public:
    static constexpr int STATE_NONE = -1;
    static constexpr int STATE_RECEIVE = 0;
    static constexpr int STATE_PROVISION = 1;

    /// The club app's screens. Only those of 0 have a daily bonus.
    static constexpr int LAYOUT_TYPE_ONEDAY_ONCE = 0;
    static constexpr int LAYOUT_OSTRID_TASTE = 0;
    static constexpr int LAYOUT_SOCIAL_TASTE_FOR_DRUMLIN = 0;
    static constexpr int LAYOUT_SOCIAL_TASTE_FOR_SOCIAL = 0;
    static constexpr int LAYOUT_DRUMLIN_TASTE = 0;
    static constexpr int LAYOUT_SOCIAL_TASTE_DAY_OF_WEEK = 0;
    static constexpr int LAYOUT_SOCIAL_TASTE_FOR_FENNICK = 0;
    static constexpr int LAYOUT_QUORVEL_POINT_TASTE = 99;

    static constexpr int REQUEST_CODE = 11000;

    /// Rows of a price and a rate in percent.
    virtual Array<Array<int>> GetBonusItemRateTable() const;
    virtual void Init();
    virtual bool ExecuteApplyBonus(Ref<BonusItem> item);
    /// Notes that the bonus was credited, and saves everything.
    virtual void Provisioning(Ref<BonusItem> item);

    /// Hands over to the club app and credits what it answers; false when no answer came. It blocks.
    bool LaunchBonusFlow();
    /// What the club app is told; `objId` may be null.
    Bytes WriteSendData(const String& objId) const;

    bool EnableTodayBonus() const;
    bool EnableBonusItemData(const Ref<BonusItem>& item) const;
    std::optional<InstallDataInfo> SearchInstallDataInfo(int gid) const;
    int GetBonusFromPrice(int price) const;
    /// The account that the device is linked to; empty while it is not.
    static String GetUserObjectId();

    void SetIbResult(int response, String message) { ibResult_ = IbResult{response, std::move(message)}; }
    void SetIbBonus(Ref<BonusItem> item) { ibBonus_ = std::move(item); }

    static void LogDebug(const String& text);
    static void LogError(const String& text);

    // Saves. The game's holds nothing.
    void Load(const Bytes& data);
    Bytes Write() const;
    Bytes WriteGame() const { return Bytes(0); }
    void NewGame(bool /*take*/) {}
    void LoadGame(const Bytes& /*data*/) {}

    int LAYOUT_ID = LAYOUT_TYPE_ONEDAY_ONCE;
    String BONUS_NAME = "ﾎﾞｰﾅｽ";
    int BONUS_MAX = 100;

private:
    // The block of the system save is built afresh at each write and read straight into the fields below, in place of
    // a record kept for it (`installSave_`); the hand-over's helper is the `IbHelper` namespace (`helper_`).

    /// The hand-off itself; it throws when no bonus came back.
    bool HandOver();
    void NoteCredited(const BonusItem& item);
    void WriteInstallList(OutputStream& os) const;
    void WriteAppliStates(OutputStream& os) const;

    int hasReceivedToday_ = 1;
    int64_t lastReceivedTimeMillis_ = 0;  ///< 0 for never.
    int state_ = STATE_NONE;
    std::vector<InstallDataInfo> installList_;
    std::vector<GameAppliState> gameAppliStateList_;

    // The outcome of the last hand-over; the bonus stays until it is credited.
    std::optional<IbResult> ibResult_;
    Ref<BonusItem> ibBonus_;
};

}  // namespace game
