/*
 * Keeps the record of bonuses received from the club app and turns it into bytes and back.
 * WriteSendData packs the rates, limits and past receipts for the hand-over; the reply becomes a
 * BonusItem, which ExecuteApplyBonus caps and Provisioning notes and saves. Write and Load carry
 * the receipts through the save and have to agree field by field. Write shares its list writers
 * with WriteSendData, so changing one of those alters both formats.
 */
#include "game/online/install_manager.h"

#include <algorithm>

#include "framework/app/application.h"
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/clock_time.h"
#include "framework/base/config.h"
#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/io/property.h"
#include "framework/io/stream_util.h"
#include "game/online/ib_helper.h"
#include "game/online/local_day.h"
#include "service/quorvel_account.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

using namespace StreamUtil;

// The slots of the saved record. Its int is always 0, its string always empty, and its last two blobs hold nothing.
constexpr int INSTALLSAVEI_FALG = 0;
constexpr int INSTALLSAVES_SEND_APPLI = 0;
constexpr int INSTALLSAVEB_INSTALL_BONUS = 0;
constexpr int INSTALLSAVEB_GAME_APPLI_STATE_LIST = 1;

// The club app's booleans.
constexpr int YES = 0;
// The reverse of C++ truth values, so a bool cannot be written as it is.
constexpr int NO = 1;

// Load and Write both start from this shape, so a blob that is not filled is empty and not null.
Property MakeEmptyRecord() {
    return {nullptr, Array<int>(INSTALLSAVEI_FALG + 1), nullptr, Array<String>(INSTALLSAVES_SEND_APPLI + 1, ""),
            Array<Bytes>{Bytes(0), Bytes(0), Bytes(0), Bytes(0)}};
}

// Reads what WriteAppliStates writes: an int count, then pairs of ints. A count of zero or less
// gives an empty list.
std::vector<GameAppliState> ReadAppliStates(InputStream& stream) {
    std::vector<GameAppliState> states;
    for (int left = ReadInt(stream); left > 0; left--) {
        const int gid = ReadInt(stream);
        states.push_back({gid, ReadInt(stream)});
    }
    return states;
}

// Blocks for half a second after each failed try. After the third it returns normally, so a caller
// learns of the failure only from the log.
void SaveEverything() {
    constexpr int ATTEMPTS = 3;
    constexpr int PAUSE_MILLIS = 500;
    for (int attempt = 0; attempt < ATTEMPTS; attempt++) {
        try {
            QuorvelBase::GetInstance().SaveAll();
            return;
        } catch (const Exception& error) {
            Log::Info(error);
        }
        // Memory is freed as it goes, so there is nothing to collect before the pause.
        try {
            JThread::Sleep(PAUSE_MILLIS);
        } catch (const InterruptedException& error) {
            Log::Info(error);
        }
    }
}

}  // namespace

// The order of the reads is the format of the record. An exception here means no item exists,
// which AskClub reports as IBHELPER_BAD_RESPONSE.
BonusItem::BonusItem(const Bytes& data) {
    ByteArrayInputStream stream(data);
    gid_ = ReadInt(stream);
    bonusValue_ = ReadInt(stream);
    receivedTimeMillis_ = ReadLong(stream);
    state_ = ReadInt(stream);
    installDataGid_ = ReadInt(stream);
    gameAppliStateList_ = ReadAppliStates(stream);
    // The record comes from another app: a negative bonus would take medals away, so it is read as unreadable.
    if (bonusValue_ < 0) throw FormatException("negative bonus");
}

Array<Array<int>> InstallManager::GetBonusItemRateTable() const {
    return {{0, 100}, {100, 300}};
}

// Back to a state in which no bonus was ever received. The layout, bonus name and maximum are left
// as they were set.
void InstallManager::Init() {
    IbHelper::EnableDebugLogging(Config::PRINT);
    hasReceivedToday_ = 1;
    lastReceivedTimeMillis_ = 0;
    ibResult_.reset();
    ibBonus_ = nullptr;
    state_ = STATE_NONE;
    installList_.clear();
    gameAppliStateList_.clear();
}

// Caps the bonus, so 250 becomes 100 with the default BONUS_MAX; the constructor of BonusItem has
// already refused negative values. No balance is changed here or in Provisioning, only the record
// of receipts.
bool InstallManager::ExecuteApplyBonus(Ref<BonusItem> item) {
    item->ClampBonusValue(BONUS_MAX);
    Provisioning(std::move(item));
    return true;
}

void InstallManager::Provisioning(Ref<BonusItem> item) {
    // Clearing ibBonus_ afterwards keeps a second call with the same item from noting it again.
    // Any other item only causes a save, which comes last so that it includes the new receipt.
    if (item == ibBonus_) {
        NoteCredited(*item);
        ibBonus_ = nullptr;
    }
    SaveEverything();
}

void InstallManager::NoteCredited(const BonusItem& item) {
    // An older bonus that arrives late must not move the time back, or EnableTodayBonus could open
    // the same day again.
    lastReceivedTimeMillis_ = std::max(lastReceivedTimeMillis_, item.receivedTimeMillis_);
    // Only moves between STATE_NONE and STATE_RECEIVE are taken over; with STATE_PROVISION on
    // either side state_ stays as it is.
    if (state_ == STATE_RECEIVE && item.state_ == STATE_NONE) {
        state_ = STATE_NONE;
    } else if (state_ == STATE_NONE && item.state_ == STATE_RECEIVE) {
        state_ = STATE_RECEIVE;
    }

    // One entry per gid: a repeated bonus renews the time of its entry, a new one is appended.
    const auto known = std::ranges::find(installList_, item.installDataGid_, &InstallDataInfo::gid_);
    InstallDataInfo& entry = known == installList_.end() ? installList_.emplace_back() : *known;
    entry = {item.installDataGid_, item.receivedTimeMillis_};
    // Replaced as a whole, not merged: games missing from the latest bonus are forgotten.
    gameAppliStateList_ = item.gameAppliStateList_;
}

Bytes InstallManager::WriteSendData(const String& objId) const {
    ByteArrayOutputStream os;
    // A null id goes out as a single space, so the field is never missing. The fields have no
    // tags; their order alone tells them apart.
    WriteString(os, objId.IsNull() ? " " : objId);
    WriteInt(os, Config::PID);
    WriteString(os, IApplication::GetPackageName());
    const Array<Array<int>> rates = GetBonusItemRateTable();
    WriteByte(os, rates ? YES : NO);
    if (rates) {
        WriteInt(os, rates.Length());
        for (const Array<int>& row : rates) {
            WriteArray(os, row);
        }
    }
    WriteString(os, BONUS_NAME);
    WriteByte(os, hasReceivedToday_);
    WriteLong(os, lastReceivedTimeMillis_);
    WriteInt(os, LAYOUT_ID);
    WriteInt(os, state_);
    WriteInt(os, BONUS_MAX);
    WriteInstallList(os);
    WriteAppliStates(os);
    LogDebug(Concat("[writeSendData] GameDataRecord.Data size is ", os.Size(), "bytes."));
    return os.ToByteArray();
}

void InstallManager::WriteInstallList(OutputStream& os) const {
    // The count is a short here and an int in WriteAppliStates; Load reads each with the matching
    // width.
    WriteShort(os, static_cast<int>(installList_.size()));
    for (const InstallDataInfo& entry : installList_) {
        WriteInt(os, entry.gid_);
        WriteLong(os, entry.gottenTime_);
    }
}

void InstallManager::WriteAppliStates(OutputStream& os) const {
    WriteInt(os, std::ssize(gameAppliStateList_));
    for (const GameAppliState& state : gameAppliStateList_) {
        WriteInt(os, state.gid_);
        WriteInt(os, state.flag_);
    }
}

bool InstallManager::EnableTodayBonus() const {
    if (LAYOUT_ID != LAYOUT_TYPE_ONEDAY_ONCE) return false;
    // Compares local days, not elapsed hours. Received at 23:50, the bonus is open again at 00:10;
    // received at 00:10, it is still closed at 23:50. A receipt dated after today also keeps it
    // closed.
    return lastReceivedTimeMillis_ == 0 ||
           GetLocalMidnight(ClockTime::GetTime()) > GetLocalMidnight(lastReceivedTimeMillis_);
}

// False for a null item and for one whose installDataGid_ is already in the list of receipts.
bool InstallManager::EnableBonusItemData(const Ref<BonusItem>& item) const {
    return item && LAYOUT_ID == LAYOUT_TYPE_ONEDAY_ONCE && !SearchInstallDataInfo(item->installDataGid_);
}

std::optional<InstallDataInfo> InstallManager::SearchInstallDataInfo(int gid) const {
    const auto found = std::ranges::find(installList_, gid, &InstallDataInfo::gid_);
    return found == installList_.end() ? std::nullopt : std::optional(*found);
}

// The first fitting row wins: a price of 0 takes the row for 0 and yields 1. A price of 250 uses
// {100, 300}: 250 * 300 / 100 / 100 = 7, rounded down. A negative price yields 0.
int InstallManager::GetBonusFromPrice(int price) const {
    for (const Array<int>& row : GetBonusItemRateTable()) {
        if (row.Length() < 2) continue;
        if (price == 0 && row[0] == 0) return row[1] / 100;
        if (price > 0 && row[0] > 0) return price * row[1] / row[0] / 100;
    }
    return 0;
}

String InstallManager::GetUserObjectId() {
    return QuorvelAccount::UserObjectId();
}

void InstallManager::LogDebug(const String& text) {
    if (Config::PRINT) Log::Info("InstallManager: " + text);
}

void InstallManager::LogError(const String& text) {
    if (Config::PRINT) Log::Error("InstallManager error: " + text);
}

void InstallManager::Load(const Bytes& data) {
    Property record = MakeEmptyRecord();
    record.Load(data);

    // An empty blob leaves the current fields untouched, so call Init first where old values must
    // not survive.
    if (const Bytes bonus = record.bins[INSTALLSAVEB_INSTALL_BONUS]; bonus && bonus.Length() > 0) {
        ByteArrayInputStream stream(bonus);
        hasReceivedToday_ = ReadByte(stream);
        lastReceivedTimeMillis_ = ReadLong(stream);
        state_ = ReadInt(stream);
        installList_.clear();
        for (int left = ReadShort(stream); left > 0; left--) {
            const int gid = ReadInt(stream);
            installList_.push_back({gid, ReadLong(stream)});
        }
    }
    if (const Bytes states = record.bins[INSTALLSAVEB_GAME_APPLI_STATE_LIST]; states && states.Length() > 0) {
        ByteArrayInputStream stream(states);
        gameAppliStateList_ = ReadAppliStates(stream);
    }
}

// The two blobs are separate so that Load can take either without the other. The outcome of the
// last hand-over is not saved.
Bytes InstallManager::Write() const {
    ByteArrayOutputStream bonus;
    WriteByte(bonus, hasReceivedToday_);
    WriteLong(bonus, lastReceivedTimeMillis_);
    WriteInt(bonus, state_);
    WriteInstallList(bonus);
    ByteArrayOutputStream states;
    WriteAppliStates(states);

    Property record = MakeEmptyRecord();
    record.bins[INSTALLSAVEB_INSTALL_BONUS] = bonus.ToByteArray();
    record.bins[INSTALLSAVEB_GAME_APPLI_STATE_LIST] = states.ToByteArray();
    return record.ToByteArray();
}

}  // namespace game
