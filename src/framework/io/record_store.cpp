#include "framework/io/record_store.h"

#include <charconv>
#include <map>
#include <optional>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/config.h"
#include "framework/base/exceptions.h"
#include "framework/base/vector.h"
#include "framework/io/crc64.h"
#include "framework/io/encrypter.h"
#include "framework/io/storage.h"
#include "framework/io/stream_util.h"
#include "framework/platform/dialog.h"
#include "host/files.h"

namespace quorvel {
namespace {

constexpr int SAVE_STORE = 0;
constexpr int RESOURCE_STORE = 1;

/// A file name ends in at least this many digits of the record number.
constexpr int RECORD_DIGITS = 3;
constexpr int RECORDS_PER_STORE = 1000;

constexpr std::string_view TEST_DATA_MAGIC = "TEST";

// The preference mode (`usePreference_`) with its converters, the whole-store export and import and the per-record
// backups are not built: nothing uses them.
Ref<Storage> rootStorage_;
Array<String> resourceFiles_;
/// Kept for the classic interface, like `listener_`: nothing fills or reads it, and it stays null.
Vector<Ref<RecordStore>> recordStores_ = nullptr;
Ref<RecordStoreListener> listener_;
bool testDataDialog_ = false;  ///< The test-data question has been asked in this run.

/// The last file of each record, unscrambled, that passed its checksum or was written. A save is read, copied to its
/// backup and written again many times over with the same bytes, and whether bytes pass their checksum depends on
/// nothing else: bytes that equal these pass, and comparing costs a small part of checksumming. Bytes that differ are
/// checksummed as ever, so an entry that no longer matches its file costs nothing but the comparison.
std::map<std::pair<int, int>, Bytes> verifiedFiles;

/// A record's file before it is scrambled: the checksum, then the payload. Saves are written again with nothing in
/// them changed, and a payload that the known file of one of these records holds has that file's checksum. The array
/// returned is not to be changed.
Bytes UnscrambledFileOf(int rsId, std::initializer_list<int> rcIds, const Bytes& payload) {
    if (!payload) return CRC64::Prepend(payload);
    for (const int rcId : rcIds) {
        const auto known = verifiedFiles.find(std::pair(rsId, rcId));
        if (known == verifiedFiles.end()) continue;
        const std::span<const uint8_t> file = known->second.Span();
        if (file.size() == CRC64::SIZE + payload.Span().size() &&
            std::ranges::equal(file.subspan(CRC64::SIZE), payload.Span()))
            return known->second;
    }
    return CRC64::Prepend(payload);
}

/// The payload of an unscrambled file; null when it fails its checksum.
Bytes VerifiedPayload(int rsId, int rcId, const Bytes& unscrambled) {
    const auto key = std::pair(rsId, rcId);
    if (const auto known = verifiedFiles.find(key);
        known != verifiedFiles.end() && known->second.SameElements(unscrambled)) {
        return Bytes::From(unscrambled.Span(CRC64::SIZE, unscrambled.Length() - CRC64::SIZE));
    }
    Bytes payload = CRC64::VerifyAndStrip(unscrambled);
    if (payload) verifiedFiles[key] = unscrambled;
    return payload;
}

bool IsResourceStore(int rsId) {
    return rsId == RESOURCE_STORE && resourceFiles_ != nullptr;
}

/// The record that a file of this store holds; nothing for any other file.
std::optional<int> RecordNumberOf(const String& file, int rsId) {
    if (file.Length() == 0 || file[0] != u'0' + rsId) return std::nullopt;
    const std::string name = file.Utf8();
    const char* const end = name.data() + std::min(name.rfind('.'), name.size());
    int number = 0;
    const auto parsed = std::from_chars(name.data(), end, number);
    if (parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
    return number % RECORDS_PER_STORE;
}

/// A record's file as it is stored; null when there is none. What stands at its name but cannot be read as a file (a
/// folder, a pipe, a device, a loop of links) is as damaged as bytes that fail their checksum: it is moved aside where
/// it can be, so that the record can be written again from a good copy, and throws `IllegalFileException`.
Bytes ReadStoredFile(const Storage& storage, const String& name) {
    Bytes file;
    try {
        file = storage.Read(name);
    } catch (const IOException& error) {
        const std::optional<host::FileFailure> failure = host::FailureOf(error);
        if (!failure ||
            (failure->trouble != host::FileTrouble::LinkLoop && failure->trouble != host::FileTrouble::NotAFile)) {
            throw;
        }
        storage.SetAsideIfNoFile(name);
        throw IllegalFileException();
    }
    if (!file && storage.SetAsideIfNoFile(name)) throw IllegalFileException();
    return file;
}

bool IsTestData(const Bytes& data) {
    return data && data.Span().size() >= TEST_DATA_MAGIC.size() &&
           std::equal(TEST_DATA_MAGIC.begin(), TEST_DATA_MAGIC.end(), data.begin());
}

/// After the magic come a count and that many files, each a name and its content.
void InstallTestData(const Bytes& data) {
    Storage folder(Storage::GetFolder(Storage::MEDIA_RECORDSTORE), Storage::MEDIA_RECORDSTORE, true, "");
    ByteArrayInputStream stream(data);
    stream.Skip(std::ssize(TEST_DATA_MAGIC));
    const int count = StreamUtil::ReadInt(stream);
    for (int i = 0; i < count; i++) {
        const String name = StreamUtil::ReadString(stream);
        folder.Write(name, StreamUtil::Read(stream, true));
    }
}

}  // namespace

bool RecordStore::Setup() {
    rootStorage_ = Storage::Open(Storage::MEDIA_RECORDSTORE, true);
    return true;
}

Ref<RecordStore> RecordStore::OpenRecordStore(int rsId, const String& assemblyName, const Bytes& encryptionKey) {
    const Ref<RecordStore> store = Make<RecordStore>(rsId);
    store->encryptionKey_ = encryptionKey;
    if (!assemblyName.IsNullOrEmpty()) store->storage_ = Storage::Open(Storage::MEDIA_RECORDSTORE, true, assemblyName);
    if (rsId == SAVE_STORE && Config::DEBUG && !Config::TESSEL_EDITOR) store->OfferTestData();
    return store;
}

Bytes RecordStore::ReadRecord(int rsId, int rcId) {
    return OpenRecordStore(rsId)->ReadRecord(rcId);
}

void RecordStore::WriteRecord(int rsId, int rcId, const Bytes& data) {
    OpenRecordStore(rsId)->WriteRecord(rcId, data);
}

String RecordStore::GetFileName(int rsId, int rcId) {
    if (IsResourceStore(rsId)) {
        const String name = resourceFiles_[rcId];
        return name.EndsWith(".dat") ? name : name + ".dat";
    }
    String number = String::Of(rcId);
    while (number.Length() < RECORD_DIGITS) {
        number = "0" + number;
    }
    return rsId + number;
}

void RecordStore::SetResourceFiles(const Array<String>& files) {
    resourceFiles_ = files;
}

int RecordStore::CreateResource(const String& file) {
    const int id = resourceFiles_ ? resourceFiles_.Length() : 0;
    RegistResource(id, file);
    return id;
}

void RecordStore::RegistResource(int id, const String& file) {
    if (!resourceFiles_ || id >= resourceFiles_.Length()) {
        const Array<String> longer(id + 1);
        if (resourceFiles_) std::copy(resourceFiles_.begin(), resourceFiles_.end(), longer.begin());
        resourceFiles_ = longer;
    }
    resourceFiles_[id] = file;
}

String RecordStore::GetResourceFile(int id) {
    if (!resourceFiles_ || id < 0 || id >= resourceFiles_.Length()) return nullptr;
    return resourceFiles_[id];
}

void RecordStore::SetListener(Ref<RecordStoreListener> listener) {
    listener_ = std::move(listener);
}

RecordStore::RecordStore(int rsId) : rsId_(rsId), storage_(rootStorage_) {}

int RecordStore::GetNumRecords() const {
    if (IsResourceStore(rsId_)) return 0;
    int count = 0;
    for (const String& file : storage_->GetFiles()) {
        if (const auto number = RecordNumberOf(file, rsId_)) count = std::max(count, *number + 1);
    }
    return count;
}

bool RecordStore::ExistRecord(int rcId) const {
    return IsResourceStore(rsId_) || storage_->Exists(GetFileName(rsId_, rcId));
}

int RecordStore::GetRecordSize(int rcId) const {
    return IsResourceStore(rsId_) ? 0 : storage_->GetSize(GetFileName(rsId_, rcId));
}

int RecordStore::AddRecord(int /*size*/) {
    if (IsResourceStore(rsId_)) return -1;
    const int rcId = GetNumRecords();
    storage_->Write(GetFileName(rsId_, rcId), nullptr);
    return rcId;
}

int RecordStore::AddRecord(const Bytes& data) {
    const int rcId = AddRecord(data.Length());
    WriteRecord(rcId, data);
    return rcId;
}

Bytes RecordStore::ReadRecord(int rcId) const {
    const String name = GetFileName(rsId_, rcId);
    if (IsResourceStore(rsId_)) return Storage::Read(Storage::MEDIA_RESOURCE, false, name);

    const Bytes file = ReadStoredFile(*storage_, name);
    if (!file || file.Length() == 0) return Bytes(0);
    Scramble(file);
    const Bytes payload = VerifiedPayload(rsId_, rcId, file);
    if (!payload) throw IllegalFileException();
    return payload;
}

void RecordStore::WriteRecord(int rcId, const Bytes& data) {
    WriteRecord(rcId, Array<Bytes>(1, data));
}

void RecordStore::WriteRecord(int rcId, const Array<Bytes>& data) {
    if (IsResourceStore(rsId_)) return;
    const Bytes unscrambled = UnscrambledFileOf(rsId_, {rcId}, std::exchange(data[0], nullptr));
    const Bytes file = unscrambled.Clone();
    Scramble(file);
    verifiedFiles[std::pair(rsId_, rcId)] = unscrambled;
    WriteFile(rcId, file);
}

void RecordStore::WriteRecords(std::initializer_list<int> rcIds, const Bytes& data) {
    if (IsResourceStore(rsId_)) return;
    const Bytes unscrambled = UnscrambledFileOf(rsId_, rcIds, data);
    const Bytes file = unscrambled.Clone();
    Scramble(file);
    for (const int rcId : rcIds) {
        verifiedFiles[std::pair(rsId_, rcId)] = unscrambled;
        WriteFile(rcId, file);
    }
}

void RecordStore::CopyRecord(int from, int to, const std::function<void(const Bytes&)>& accept) {
    const Bytes file = IsResourceStore(rsId_) ? nullptr : ReadStoredFile(*storage_, GetFileName(rsId_, from));
    if (!file || file.Length() == 0) {
        const Bytes payload = ReadRecord(from);
        accept(payload);
        WriteRecord(to, payload);
        return;
    }
    const Bytes unscrambled = file.Clone();
    Scramble(unscrambled);
    const Bytes payload = VerifiedPayload(rsId_, from, unscrambled);
    if (!payload) throw IllegalFileException();
    accept(payload);
    verifiedFiles[std::pair(rsId_, to)] = unscrambled;
    // A backup is made before every save, and is most often of the save that it holds already: that file is left
    // as it is.
    const String toName = GetFileName(rsId_, to);
    storage_->SetAsideIfNoFile(toName);
    const Bytes current = storage_->Read(toName);
    if (current && current.SameElements(file)) return;
    // The checksum verified is the one that WriteRecord would put before this payload, and scrambling twice with one
    // key gives back what it started from, so the file is what WriteRecord would make of the payload. The copy was
    // read above and differs.
    storage_->Write(toName, file);
}

void RecordStore::WriteFile(int rcId, const Bytes& file) {
    const String name = GetFileName(rsId_, rcId);
    // A good copy takes the place of what cannot hold it.
    storage_->SetAsideIfNoFile(name);
    // The saves are written again and again with nothing in them changed, and each write waits for the disk. A file
    // that holds these bytes already is left as it is.
    if (storage_->Holds(name, file)) return;
    storage_->Write(name, file);
}

void RecordStore::RemoveLastRecord() {
    const int count = GetNumRecords();
    if (count > 0) storage_->Delete(GetFileName(rsId_, count - 1));
}

void RecordStore::RemoveAllRecord() {
    // Store 1's records are packaged files and cannot be removed, but its folder is the one that holds the saves of
    // store 0: clearing the resources (ResourceReDownload) would delete the player's system save and game save.
    if (IsResourceStore(rsId_)) return;
    for (const String& file : storage_->GetFiles()) {
        storage_->Delete(file);
    }
}

/// A debug build may carry prepared saves. They are offered once, to a player who has none.
void RecordStore::OfferTestData() const {
    if (testDataDialog_ || GetNumRecords() > 0) return;
    const Bytes data = Storage::Read(Storage::MEDIA_RESOURCE, false, "save.bin");
    if (!IsTestData(data)) return;
    testDataDialog_ = true;

    const Ref<Dialog> question = Make<Dialog>(Dialog::DIALOG_YESNO, "確認");
    question->SetText("テストデータを使いますか？");
    if (question->Show() == Dialog::BUTTON_YES) InstallTestData(data);
}

void RecordStore::Scramble(const Bytes& data) const {
    if (encryptionKey_) {
        Encrypter::Encode(data, encryptionKey_);
    } else {
        Encrypter::Encode(data);
    }
}

}  // namespace quorvel
