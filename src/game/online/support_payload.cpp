#include "game/online/support_payload.h"

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/config.h"
#include "framework/base/jsystem.h"
#include "framework/base/log.h"
#include "framework/io/platform_saves.h"
#include "framework/io/property.h"
#include "framework/io/record_store.h"
#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/my_config.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/license_data.h"
#include "game/core/save_defaults.h"
#include "game/core/save_records.h"
#include "game/core/save_slots.h"
#include "game/core/system_save.h"
#include "game/screen/time_text.h"
#include "service/client_environment.h"
#include "service/quorvel_base.h"

namespace game::support {
namespace {

constexpr std::string_view MARK = "save";
constexpr int FORMAT = '0';
/// The mark, the format, the application type and the kind.
constexpr int HEADER_SIZE = 7;

bool UsesScratchPads(int kind) {
    return kind == KIND_SCRATCH_PADS || (kind == KIND_ALL_RECORDS && Config::APPLI_TYPE == 0);
}

int CountBlocks(int kind) {
    if (kind == KIND_SCRATCH_PADS) return 2;
    return kind >= 0 || UsesScratchPads(kind) ? 1 : RecordStore::OpenRecordStore(RS_SYSTEM)->GetNumRecords();
}

Ref<Property> ParseGameSave(const Bytes& data) {
    const Ref<Property> game = MakeDefaultSave();
    game->Load(data);
    return game;
}

/// The title screen tells of a saved game from these.
void Summarize(const Property& game) {
    SysSaveInt(SYSSAVEI_SAVE_DATE) =
        game.ints[SAVEI_YEAR] * 10000 + game.ints[SAVEI_MONTH] * 100 + game.ints[SAVEI_WEEK];
    SysSaveString(SYSSAVES_SAVE_MONEY) = String::Of(game.lngs[SAVEL_MONEY]);
    SysSaveString(SYSSAVES_SAVE_NAME) = game.strs[SAVES_NAME];
    App().SaveSystem();
}

/// A record that does not parse is refused before anything is written: written, it would put a save that cannot be
/// loaded in place of the player's own.
void RestoreGame(const Bytes& data) {
    const Ref<Property> game = ParseGameSave(data);
    // With its mirror, as every game save is written: a mirror left as it was would bring the replaced game back the
    // first time this record failed to load.
    GAME_SAVE_RECORDS.Write(data);
    Summarize(*game);
}

/// The summary comes from the game save alone, not from every record after the system save in turn: the system
/// save's backup and mirror among those are no game save, and reading them as one would leave the title screen
/// telling of a save that is not there, or refuse the download halfway through writing its records.
void RestoreRecords(const std::vector<Bytes>& records) {
    const Ref<Property> game = ParseGameSave(At(records, GAME_SAVE_RECORDS.record));
    for (int record = 0; record < std::ssize(records); record++) {
        RecordStore::WriteRecord(RS_SYSTEM, record, records[record]);
    }
    Summarize(*game);
}

}  // namespace

int GetPayloadSize(int kind) {
    try {
        int size = 0;
        for (int block = 0; block < CountBlocks(kind); block++) {
            size += UsesScratchPads(kind) ? ScratchPad::GetSPSize(block)
                                          : RecordStore::OpenRecordStore(RS_SYSTEM)->GetRecordSize(block);
        }
        return size;
    } catch (const Exception& e) {
        Log::Info(e);
        return 0;
    }
}

Bytes PackPayload(int kind) {
    ByteArrayOutputStream os;
    for (const char letter : MARK) {
        os.Write(letter);
    }
    os.Write(FORMAT);
    os.Write(Config::APPLI_TYPE);
    os.Write(kind);
    for (int block = 0; block < CountBlocks(kind); block++) {
        const int record = kind >= 0 ? GAME_SAVE_RECORDS.record : block;
        StreamUtil::Write(os,
                          UsesScratchPads(kind) ? ScratchPad::ReadByteArray(block, 0, ScratchPad::GetSPSize(block))
                                                : RecordStore::ReadRecord(RS_SYSTEM, record),
                          true);
    }
    return os.ToByteArray();
}

void RestorePayload(const Bytes& payload) {
    if (payload.Length() < HEADER_SIZE || !std::equal(MARK.begin(), MARK.end(), payload.begin()))
        return RestoreGame(payload);
    const int kind = static_cast<int8_t>(payload[HEADER_SIZE - 1]);
    // A kind that no step reads would write nothing and still be reported as received.
    if (kind < KIND_SCRATCH_PADS) throw IOException("The support desk sent an unknown kind of save.");

    ByteArrayInputStream stream(payload, HEADER_SIZE, payload.Length() - HEADER_SIZE);
    std::vector<Bytes> blocks(CountBlocks(kind));
    std::ranges::generate(blocks, [&stream] { return StreamUtil::Read(stream, true); });
    if (kind >= 0) return RestoreGame(blocks[0]);
    if (!UsesScratchPads(kind)) return RestoreRecords(blocks);
    for (int pad = 0; pad < std::ssize(blocks); pad++) {
        ScratchPad::WriteByteArray(pad, 0, blocks[pad]);
    }
}

String DescribeInstallation() {
    String text = Concat("dev=", App().platform_, "[", service::DeviceModel(), "]\nver=", MyConfig::APPLI_VERSION,
                         "\nuserid=", QuorvelBase::GetInstance().GetUserId(), "\n");
    if (Config::DEBUG && App().entryData_) {
        for (const Ref<EntryData>& exam : app::Records(App().entryData_)) {
            if (exam->type_ != EntryData::TYPE_LICENSE || !exam->record_ || exam->bestTime_ <= 0) continue;
            if (exam->GetLicense()->state_ != LicenseData::STATE_ACQUIRE) continue;
            text += Concat(exam->GetName(), ":", app::GetTimeString(exam->bestTime_), "\n");
        }
    }
    return Concat(text, "err=", SysSaveString(SYSSAVES_ERROR), "\n");
}

}  // namespace game::support
