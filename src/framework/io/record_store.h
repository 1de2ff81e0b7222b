// RecordStore: numbered records in numbered stores, each a checksummed and scrambled file.
#pragma once

#include <functional>
#include <initializer_list>

#include "runtime/runtime.h"

namespace quorvel {

class DataOutputStream;
class Storage;

/// Part of the classic interface: a listener can be set, but write errors are thrown to the writer instead.
class RecordStoreListener {
public:
    virtual ~RecordStoreListener() = default;
    virtual bool OnWriteRecordError(DataOutputStream& dos, const Exception& err) = 0;
};

/// The saves live in store 0. Once there is a resource list, store 1 is read-only and its record n is the packaged
/// file of name n.
class RecordStore : public Object {
public:
    static constexpr int CRC_SIZE = 8;
    static constexpr int RSTORE_MAX = 5;
    static constexpr int RINFO_SIZE = 25;
    static constexpr int RSINFO_SIZE = 8;
    static constexpr int ADDR_NUM_RECORDS = -8;
    static constexpr int ADDR_EXIST_FLAG = -4;

    /// Opens the record folder that all stores share. Call it again when `Config::ROOT_FOLDER` changes.
    static bool Setup();
    static bool CreateRecordStore() { return Setup(); }

    /// With an assembly name the store lives in that assembly's folder; with a key it ignores the current one.
    static Ref<RecordStore> OpenRecordStore(int rsId, const String& assemblyName = nullptr,
                                            const Bytes& encryptionKey = nullptr);

    static Bytes ReadRecord(int rsId, int rcId);
    static void WriteRecord(int rsId, int rcId, const Bytes& data);

    /// "0001" for record 1 of store 0.
    static String GetFileName(int rsId, int rcId);

    static void SetResourceFiles(const Array<String>& files);

    /// Appends a name to the resource list and returns its record number.
    static int CreateResource(const String& file);
    static void RegistResource(int id, const String& file);

    /// Null when the list has no such entry.
    static String GetResourceFile(int id);

    static void SetListener(Ref<RecordStoreListener> listener);

    // The nominal figures of the classic interface; the real limit is the disk.
    static constexpr int GetCapacity() { return 0x100000; }
    static constexpr int GetSizeAvailable() { return GetCapacity(); }
    static constexpr int GetSize() { return 0; }
    static constexpr int GetRecordInfoSize() { return RINFO_SIZE + CRC_SIZE; }
    static constexpr int GetDataWriteSize(int size) { return size + CRC_SIZE + 1; }

    explicit RecordStore(int rsId);

    /// A handle holds nothing open, so closing it and disposing of it are optional.
    void CloseRecordStore() {}
    void Dispose() {}

    /// The highest record number plus one, whatever gaps lie below it.
    int GetNumRecords() const;
    bool ExistRecord(int rcId) const;

    /// The length of the record's file, checksum included; -1 when it is missing.
    int GetRecordSize(int rcId) const;

    /// Creates the next record, empty whatever the `size`, and returns its number.
    int AddRecord(int size);
    int AddRecord(const Bytes& data);

    /// The verified payload; empty when the record is missing. A damaged one throws `IllegalFileException`.
    Bytes ReadRecord(int rcId) const;

    void WriteRecord(int rcId, const Bytes& data);

    /// Takes the payload out of `data[0]`, so that its memory can go as soon as the file is built.
    void WriteRecord(int rcId, const Array<Bytes>& data);

    /// Writes the same payload to each record, checksummed and scrambled once. The game's save and its mirror use it.
    void WriteRecords(std::initializer_list<int> rcIds, const Bytes& data);

    /// Does what `WriteRecord(to, ReadRecord(from))` does, once `accept` has seen the payload without throwing, but
    /// copies the file's bytes rather than checksumming and scrambling the payload again: they are the same bytes.
    /// When the copy's file holds those bytes already, they are checked and accepted, and the file is not written.
    /// The game's save restores itself from its backup with it.
    void CopyRecord(int from, int to, const std::function<void(const Bytes&)>& accept);

    void RemoveLastRecord();

    /// Deletes every file in the store's folder, those of other stores too; but once there is a resource list, store
    /// 1 deletes nothing, so that clearing the resources does not take the saves that share its folder.
    void RemoveAllRecord();

private:
    void OfferTestData() const;
    void Scramble(const Bytes& data) const;
    /// Writes a record's file unless it holds these bytes already.
    void WriteFile(int rcId, const Bytes& file);

    int rsId_;
    Ref<Storage> storage_;
    Bytes encryptionKey_;
};

}  // namespace quorvel
