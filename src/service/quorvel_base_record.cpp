// What the client keeps in the system save and in the game save.
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/io/stream_util.h"
#include "service/notify_manager.h"
#include "service/quorvel_base.h"
#include "service/vemrol.h"

namespace quorvel {
namespace {

using AccessCount = QuorvelBase::AccessCount;
using ConnectTask = QuorvelBase::ConnectTask;

constexpr int RECORD_VERSION = 1;
constexpr int SYSTEM_FLAGS = 0xFFFF;

/// The count is one signed byte.
constexpr int MOST_COUNTERS = 127;

void WriteCounters(OutputStream& os, const std::vector<AccessCount>& counters) {
    const int count = std::min(static_cast<int>(counters.size()), MOST_COUNTERS);
    StreamUtil::WriteByte(os, count);
    for (const AccessCount& counter : std::span(counters).first(count)) {
        StreamUtil::WriteString(os, counter.name_);
        StreamUtil::WriteLong(os, counter.value_);
    }
}

std::vector<AccessCount> ReadCounters(InputStream& stream) {
    std::vector<AccessCount> counters;
    for (int remaining = StreamUtil::ReadByte(stream); remaining > 0; remaining--) {
        AccessCount& counter = counters.emplace_back();
        counter.name_ = StreamUtil::ReadString(stream);
        counter.value_ = StreamUtil::ReadLong(stream);
    }
    return counters;
}

void WriteTask(OutputStream& os, const ConnectTask& task) {
    StreamUtil::WriteString(os, task.url_);
    StreamUtil::WriteBoolean(os, !task.send_.IsNull());
    if (task.send_) StreamUtil::Write(os, task.send_, true);
    StreamUtil::WriteLong(os, task.time_);
    StreamUtil::WriteByte(os, task.count_);
    StreamUtil::WriteByte(os, task.dayMax_);
    StreamUtil::WriteByte(os, task.countMax_);
}

ConnectTask ReadTask(InputStream& stream) {
    ConnectTask task;
    task.url_ = StreamUtil::ReadString(stream);
    if (StreamUtil::ReadBoolean(stream)) task.send_ = StreamUtil::Read(stream, true);
    task.time_ = StreamUtil::ReadLong(stream);
    task.count_ = StreamUtil::ReadByte(stream);
    task.dayMax_ = StreamUtil::ReadByte(stream);
    task.countMax_ = StreamUtil::ReadByte(stream);
    return task;
}

void AskForOfferwallBalance() {
    if (const Ref<IVemrol> offerwall = QuorvelBase::GetVemrol()) offerwall->CallBalance();
}

}  // namespace

void QuorvelBase::Load(const Bytes& data) {
    if (!data || data.Length() == 0) return;
    ByteArrayInputStream stream(data);
    const int version = StreamUtil::ReadByte(stream);
    userId_ = StreamUtil::ReadString(stream);
    friendId_ = StreamUtil::ReadString(stream);
    accountType_ = StreamUtil::ReadByte(stream);
    startCount_ = StreamUtil::ReadInt(stream);
    StreamUtil::ReadLong(stream);  // Reserved.
    flag_ = StreamUtil::ReadInt(stream);
    if (version > 0) StreamUtil::ReadLong(stream);  // Reserved.
    accessCounter_ = ReadCounters(stream);
    userCounter_ = ReadCounters(stream);
    connectTaskList_.clear();
    for (int remaining = StreamUtil::ReadInt(stream); remaining > 0; remaining--) {
        connectTaskList_.push_back(ReadTask(stream));
    }
    OnLoad(stream);
}

Bytes QuorvelBase::Write() {
    if (!init_) return Bytes(0);
    ByteArrayOutputStream os;
    StreamUtil::WriteByte(os, RECORD_VERSION);
    StreamUtil::WriteString(os, userId_);
    StreamUtil::WriteString(os, friendId_);
    StreamUtil::WriteByte(os, accountType_);
    StreamUtil::WriteInt(os, startCount_);
    StreamUtil::WriteLong(os, 0);
    StreamUtil::WriteInt(os, flag_ & SYSTEM_FLAGS);
    StreamUtil::WriteLong(os, 0);
    WriteCounters(os, accessCounter_);
    WriteCounters(os, userCounter_);
    StreamUtil::WriteInt(os, std::ssize(connectTaskList_));
    for (const ConnectTask& task : connectTaskList_) {
        WriteTask(os, task);
    }
    OnWrite(os);
    return os.ToByteArray();
}

void QuorvelBase::NewGame(bool take) {
    AskForOfferwallBalance();
    flag_ &= SYSTEM_FLAGS;
    OnNewGame(take);
    GetInstance().SetGameState(true);
}

void QuorvelBase::LoadGame(const Bytes& data) {
    AskForOfferwallBalance();
    if (data && data.Length() > 0) {
        ByteArrayInputStream stream(data);
        flag_ = StreamUtil::ReadInt(stream) | (flag_ & SYSTEM_FLAGS);
        OnLoadGame(stream);
    }
    GetInstance().SetGameState(true);
}

Bytes QuorvelBase::WriteGame() {
    ByteArrayOutputStream os;
    StreamUtil::WriteInt(os, flag_ & ~SYSTEM_FLAGS);
    OnWriteGame(os);
    return os.ToByteArray();
}

void QuorvelBase::SetGameState(bool playing) {
    if (std::exchange(isPlaying_, playing) == playing) return;
    const Ref<NotifyManager> notifications = NotifyManager::GetInstance();
    if (!notifications) return;
    if (playing) {
        notifications->DoCancel();
    } else {
        notifications->DoNotify();
    }
}

Ref<IVemrol> QuorvelBase::GetVemrol() {
    // The game installs the offerwall's component on the UI thread, and it is looked up there.
    return ui::Call([] { return IVemrol::installed; });
}

}  // namespace quorvel
