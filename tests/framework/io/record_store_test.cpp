/*
 * Checks RecordStore against real files in the rs folder, where a name is the store's digit and
 * the record's three digits: record 15 of store 2 is 2015. Records go in and out through
 * RecordStore, while Storage, ofstream and stat look at or damage the files beneath it. Tests that
 * need a kill, a resource limit or another user fork a child, so the test process keeps its own
 * state, and then check what the child left on disk.
 */
#include "framework/io/record_store.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <random>

#include "framework/io/encrypter.h"
#include "framework/io/io_fixture.h"
#include "framework/io/storage.h"
#include "host/files.h"

namespace quorvel {
namespace {

class RecordStoreTest : public IoTest {
protected:
    // Gives the bytes as they lie on disk, still scrambled and with the checksum in front, unlike
    // RecordStore::ReadRecord.
    static Bytes ReadFile(const String& name) { return Storage::Read(Storage::MEDIA_RECORDSTORE, true, name); }

    /// Runs `body` in a process of its own, whose exit status is 0 when it returns true.
    static pid_t Spawn(const std::function<bool()>& body) {
        // The parent returns at once with the child's id. The child leaves through _exit, which
        // skips destructors and exit handlers, so it neither runs on into the rest of the test nor
        // cleans up the folder the parent still uses.
        const pid_t child = fork();
        if (child != 0) return child;
        try {
            _exit(body() ? 0 : 1);
        } catch (const Exception&) {
            _exit(2);
        }
    }

    // Returns the raw wait status. It equals 0 just when the child exited by itself with code 0; a
    // death by signal has to be read with WIFSIGNALED.
    static int AwaitStatus(pid_t child) {
        int status = -1;
        waitpid(child, &status, 0);
        return status;
    }

    // An error of another type is not caught here. It goes up to Spawn, which turns an Exception
    // into exit status 2, so the test fails for the wrong kind of error as well as for none.
    template <class Error>
    static bool OverwritingFailsWith() {
        try {
            RecordStore::WriteRecord(0, 1, Bytes(100'000));
            return false;
        } catch (const Error&) {
            return true;
        }
    }

    void ExpectOnlyTheOldSave() {
        EXPECT_EQ(ToText(RecordStore::ReadRecord(0, 1)), "old");
        // Exactly one entry means that the failed write left no half-written helper file beside
        // the record.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders_.Path("rs")), {}), 1);
    }
};

TEST_F(RecordStoreTest, AFileIsTheScrambledChecksumAndPayload) {
    RecordStore::WriteRecord(0, 1, FromText("abc"));
    EXPECT_THAT(ReadFile("0001"), IsHex("00000000 359A67D0 616263"));

    Encrypter::SetEncryptionKey(FromHex("FF00"));
    RecordStore::WriteRecord(2, 15, FromText("abc"));
    // The key FF 00 is repeated over the whole file and XORed with it, checksum included: 35 9A 67
    // D0 becomes CA 9A 98 D0, and 61 62 63 becomes 9E 62 9C.
    EXPECT_THAT(ReadFile("2015"), IsHex("FF00FF00 CA9A98D0 9E629C"));
    EXPECT_EQ(ToText(RecordStore::ReadRecord(2, 15)), "abc");
    // Record 1 was written before the key changed, so under the new key its checksum no longer
    // fits.
    EXPECT_THROW(RecordStore::ReadRecord(0, 1), IllegalFileException);
    // A store opened with a key of its own reads with that one, while the static call above used
    // the key set in Encrypter.
    EXPECT_EQ(ToText(RecordStore::OpenRecordStore(0, nullptr, Bytes(1))->ReadRecord(1)), "abc");
}

TEST_F(RecordStoreTest, ARecordThatTheFileHoldsAlreadyIsNotWrittenAgain) {
    // The inode number tells whether the file was replaced. A write puts a new file in place of
    // the old one, so an unchanged number means that nothing was written.
    const auto inode = [&] {
        struct stat status {};
        stat(folders_.Path("rs/0001").c_str(), &status);
        return status.st_ino;
    };
    RecordStore::WriteRecord(0, 1, FromText("abc"));
    const ino_t written = inode();
    RecordStore::WriteRecord(0, 1, FromText("abc"));
    EXPECT_EQ(inode(), written);
    RecordStore::WriteRecord(0, 1, FromText("abd"));
    EXPECT_NE(inode(), written);
    EXPECT_EQ(ToText(RecordStore::ReadRecord(0, 1)), "abd");
}

TEST_F(RecordStoreTest, CopiesAndRepeatedWritesMakeTheFilesThatWritingEachMakes) {
    Encrypter::SetEncryptionKey(Encrypter::GetSaveKey());
    const Ref<RecordStore> store = RecordStore::OpenRecordStore(0);
    const Bytes payload = RandomBytes(3000, 2);
    store->WriteRecords({1, 5}, payload);
    store->WriteRecord(2, payload);
    EXPECT_TRUE(ReadFile("0001").SameElements(ReadFile("0002")));
    EXPECT_TRUE(ReadFile("0005").SameElements(ReadFile("0002")));

    Bytes seen;
    // The callback gets the unscrambled payload before the copy is made, and can refuse it by
    // throwing.
    store->CopyRecord(1, 3, [&](const Bytes& stored) { seen = stored; });
    EXPECT_TRUE(seen.SameElements(payload));
    EXPECT_TRUE(ReadFile("0003").SameElements(ReadFile("0002")));

    // A refused payload, a damaged file and a missing one: the copy is left, or made, as writing would.
    store->WriteRecord(1, FromText("new"));
    // Record 1 holds "new" by now, but the refusal keeps it out of record 3, which still equals
    // record 2.
    EXPECT_THROW(store->CopyRecord(1, 3, [](const Bytes&) { throw IllegalFileException(); }), IllegalFileException);
    std::ofstream(folders_.Path("rs/0005"), std::ios::binary) << "damaged";
    EXPECT_THROW(store->CopyRecord(5, 3, [](const Bytes&) {}), IllegalFileException);
    EXPECT_TRUE(ReadFile("0003").SameElements(ReadFile("0002")));
    // Record 9 does not exist. Copying it does not throw but makes record 3 the same file as
    // writing an empty payload makes.
    store->CopyRecord(9, 3, [](const Bytes&) {});
    store->WriteRecord(2, Bytes(0));
    EXPECT_TRUE(ReadFile("0003").SameElements(ReadFile("0002")));
}

TEST_F(RecordStoreTest, ACopyThatHoldsTheRecordsBytesAlreadyIsCheckedButNotWritten) {
    Encrypter::SetEncryptionKey(Encrypter::GetSaveKey());
    const Ref<RecordStore> store = RecordStore::OpenRecordStore(0);
    const auto inode = [&](const char* name) {
        struct stat status {};
        stat(folders_.Path(std::string("rs/") + name).c_str(), &status);
        return status.st_ino;
    };
    // Both records get the same bytes, so the copy below has nothing to change.
    store->WriteRecords({1, 3}, RandomBytes(3000, 3));
    const ino_t copy = inode("0003");
    bool accepted = false;
    store->CopyRecord(1, 3, [&](const Bytes&) { accepted = true; });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(inode("0003"), copy);

    // Damaged bytes are refused as reading the record refuses them, though the copy holds them too.
    std::ofstream(folders_.Path("rs/0001"), std::ios::binary) << "damaged";
    // Source and copy are equal again, but equality must not stand in for the checksum: the copy
    // throws, and the callback never sees the bytes.
    std::ofstream(folders_.Path("rs/0003"), std::ios::binary) << "damaged";
    accepted = false;
    EXPECT_THROW(store->CopyRecord(1, 3, [&](const Bytes&) { accepted = true; }), IllegalFileException);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(ToText(ReadFile("0003")), "damaged");
}

TEST_F(RecordStoreTest, BytesCheckedOnceAreCheckedAgainOnceTheyChange) {
    Encrypter::SetEncryptionKey(Encrypter::GetSaveKey());
    const Ref<RecordStore> store = RecordStore::OpenRecordStore(0);
    const Bytes payload = RandomBytes(3000, 4);
    store->WriteRecords({1, 5}, payload);
    const Bytes written = ReadFile("0001");
    EXPECT_TRUE(store->ReadRecord(1).SameElements(payload));
    // The second read meets bytes that have passed the check before. The damage below must be
    // found all the same.
    EXPECT_TRUE(store->ReadRecord(1).SameElements(payload));

    // One byte flipped in the middle of a file that was written, read and copied before.
    const auto damage = [&](const char* name) {
        const Bytes file = ReadFile(name);
        // One flipped bit leaves the length as it was, so only a look at the content can reveal
        // it. Storage writes the bytes as given, without a new checksum.
        file[1500] = static_cast<uint8_t>(file[1500] ^ 0x10);
        Storage::Write(Storage::MEDIA_RECORDSTORE, true, name, file);
    };
    // Record 3 is made while record 1 is still intact, so it comes from a copy where 1 and 5 come
    // from WriteRecords. All three are damaged in turn.
    store->CopyRecord(1, 3, [](const Bytes&) {});
    damage("0001");
    EXPECT_THROW(store->ReadRecord(1), IllegalFileException);
    EXPECT_THROW(store->CopyRecord(1, 2, [](const Bytes&) {}), IllegalFileException);
    damage("0003");
    EXPECT_THROW(store->ReadRecord(3), IllegalFileException);
    damage("0005");
    EXPECT_THROW(store->ReadRecord(5), IllegalFileException);

    // Written again: the same payload makes the same file as at first, and another of its length a file of its own.
    store->WriteRecords({1, 5}, payload);
    EXPECT_TRUE(ReadFile("0001").SameElements(written));
    EXPECT_TRUE(ReadFile("0005").SameElements(written));
    const Bytes other = RandomBytes(3000, 5);
    store->WriteRecord(1, other);
    EXPECT_TRUE(store->ReadRecord(1).SameElements(other));
    // Records 1 and 5 were written together, but a later write to one must not show in the other.
    EXPECT_TRUE(store->ReadRecord(5).SameElements(payload));
}

TEST_F(RecordStoreTest, CountsAddsAndRemovesRecords) {
    const Ref<RecordStore> store = RecordStore::OpenRecordStore(0);
    // A record that does not exist reads as empty instead of throwing.
    EXPECT_EQ(ToText(store->ReadRecord(0)), "");
    // Given a number, AddRecord makes an empty record and returns its index; the 10 does not show
    // in the content.
    EXPECT_EQ(store->AddRecord(10), 0);
    EXPECT_EQ(ToText(store->ReadRecord(0)), "");
    EXPECT_EQ(store->AddRecord(FromText("x")), 1);
    // Store 0 must count neither name: the first is more than four digits, the second belongs to
    // store 1.
    for (const char* other : {"0007_backup", "1003"}) {
        Storage::Write(Storage::MEDIA_RECORDSTORE, true, other, nullptr);
    }
    EXPECT_EQ(store->GetNumRecords(), 2);
    // The count is the highest record number plus one, not the number of files: 1003 alone is
    // record 3 of store 1 and gives 4.
    EXPECT_EQ(RecordStore(1).GetNumRecords(), 4);

    store->RemoveLastRecord();
    EXPECT_FALSE(store->ExistRecord(1));
    store->RemoveAllRecord();
    // Clearing through store 0 took 1003 as well, so store 1 has nothing left to count.
    EXPECT_EQ(RecordStore(1).GetNumRecords(), 0);
}

TEST_F(RecordStoreTest, StoreOneServesPackagedFiles) {
    folders_.Package("title.dat", FromText("title"));
    folders_.Package("race.dat", FromText("race"));
    // The list makes title.dat record 0 of store 1, named here without its extension.
    // CreateResource adds race.dat behind it and returns its index, 1.
    RecordStore::SetResourceFiles({"title"});
    EXPECT_EQ(RecordStore::CreateResource("race.dat"), 1);
    // Writing to a packaged record neither throws nor changes what is read.
    RecordStore::WriteRecord(1, 0, FromText("ignored"));
    EXPECT_EQ(ToText(RecordStore::ReadRecord(1, 0)), "title");
    EXPECT_EQ(ToText(RecordStore::ReadRecord(1, 1)), "race");

    // Clearing the resources must not take the saves with them.
    RecordStore::WriteRecord(0, 1, FromText("save"));
    RecordStore::OpenRecordStore(1)->RemoveAllRecord();
    EXPECT_EQ(ToText(RecordStore::ReadRecord(0, 1)), "save");
    EXPECT_EQ(ToText(RecordStore::ReadRecord(1, 0)), "title");
}

TEST_F(RecordStoreTest, EveryDamagedFileIsRefusedAsIllegal) {
    Encrypter::SetEncryptionKey(Encrypter::GetSaveKey());
    RecordStore::WriteRecord(0, 1, RandomBytes(100, 1));
    const Bytes intact = ReadFile("0001");
    FeedDamagedCopies(intact, [&](const Bytes& file) {
        std::ofstream(folders_.Path("rs/0001"), std::ios::binary) << ToText(file);
        // An empty file and a copy equal to the intact one are not held to this; every other copy
        // must be refused with exactly this type.
        if (file.Length() > 0 && !file.SameElements(intact)) {
            EXPECT_THROW(RecordStore::ReadRecord(0, 1), IllegalFileException);
        }
        // This read stands outside EXPECT_THROW, so whatever it throws reaches FeedDamagedCopies.
        RecordStore::ReadRecord(0, 1);
    });
}

/// A folder, a pipe, a device or a loop of links at a record's name is a damaged record, which a good copy replaces.
TEST_F(RecordStoreTest, AnEntryThatIsNoFileIsADamagedRecordAndIsSetAside) {
    RecordStore::WriteRecord(0, 3, FromText("good"));
    const std::string path = folders_.Path("rs/0001");
    const std::vector<std::function<int()>> entries = {
        [&] { return mkdir(path.c_str(), 0700); },
        [&] { return mkfifo(path.c_str(), 0600); },
        [&] { return symlink("/dev/null", path.c_str()); },
        [&] { return symlink("0001", path.c_str()); },
    };
    for (size_t kind = 0; kind < entries.size(); kind++) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(entries[kind](), 0);
        // Each kind needs its own care: a plain open of a pipe waits until a writer comes,
        // /dev/null reads as an empty file, and a link to itself cannot be resolved.
        EXPECT_THROW(RecordStore::ReadRecord(0, 1), IllegalFileException);
        RecordStore(0).CopyRecord(3, 1, [](const Bytes&) {});
        EXPECT_EQ(ToText(RecordStore::ReadRecord(0, 1)), "good");
        // What was set aside in earlier rounds stays there, so the names count up: .damaged for
        // kind 0, then .damaged2, .damaged3 and .damaged4.
        const std::string aside = path + ".damaged" + (kind > 0 ? std::to_string(kind + 1) : "");
        struct stat entry {};
        // lstat looks at the entry itself. stat would follow the links, and fail on the one that
        // points to itself.
        EXPECT_EQ(lstat(aside.c_str(), &entry), 0) << aside;
        // The good copy has to go, or the next entry could not be made under this name.
        host::DeleteFile(path);
    }
    // Writing replaces it just as well.
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    RecordStore::WriteRecord(0, 1, FromText("new"));
    EXPECT_EQ(ToText(RecordStore::ReadRecord(0, 1)), "new");
}

TEST_F(RecordStoreTest, AKilledWriterLeavesTheOldOrTheNewRecord) {
    // The two saves differ in length and content, so a mixture of them or a cut-off one equals
    // neither.
    const std::array<Bytes, 2> saves = {RandomBytes(60'000, 1), RandomBytes(40'000, 2)};
    RecordStore::WriteRecord(0, 1, saves[0]);
    std::mt19937 random(1);
    for (int round = 0; round < 200; round++) {
        std::array<int, 2> started{};
        // The pipe tells the parent when the child is running. Nothing is written to it: read
        // returns 0 once every writing end is closed, and the child closes its own as its first
        // step.
        ASSERT_EQ(pipe(started.data()), 0);
        const pid_t writer = Spawn([&] {
            close(started[1]);
            // Starting at the round number changes which save is written first from one round to
            // the next.
            for (int turn = round;; turn++) {
                RecordStore::WriteRecord(0, 1, saves[turn % 2]);
            }
            // The loop does not end by itself; this line gives the lambda the bool result that
            // Spawn asks for.
            return false;
        });
        ASSERT_GT(writer, 0);
        // With the parent's own writing end open, the read below would never return.
        close(started[1]);
        char end = 0;
        EXPECT_EQ(read(started[0], &end, 1), 0);
        close(started[0]);
        // A delay below 10 ms lets the kill fall at a different point of the write in each round.
        // The fixed seed repeats the same delays in every run.
        usleep(random() % 10'000);
        kill(writer, SIGKILL);
        // The writer must have died by the signal. An exit status would mean that it had stopped
        // on an error before.
        ASSERT_TRUE(WIFSIGNALED(AwaitStatus(writer)));

        const Bytes found = RecordStore::ReadRecord(0, 1);
        ASSERT_TRUE(found.SameElements(saves[0]) || found.SameElements(saves[1])) << "round " << round;
        // Record 1 is the highest, so the count is 2. Helper files of a killed writer must not
        // count as records.
        ASSERT_EQ(RecordStore(0).GetNumRecords(), 2);
    }

    // Taking the instance lock, as a start of the program does, clears away what killed writers
    // left. Only the record remains.
    const host::InstanceLock nextStart(folders_.Path(""));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders_.Path("rs")), {}), 1);
}

TEST_F(RecordStoreTest, RunningOutOfSpaceIsAnErrorAndLosesNothing) {
    RecordStore::WriteRecord(0, 1, FromText("old"));
    const pid_t writer = Spawn([] {
        const rlimit space = {4096, 4096};
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignored,
        // the write fails with an error instead, much as on a full disk. Both settings last only
        // as long as the child.
        std::signal(SIGXFSZ, SIG_IGN);
        return setrlimit(RLIMIT_FSIZE, &space) == 0 && OverwritingFailsWith<IOException>();
    });
    EXPECT_EQ(AwaitStatus(writer), 0);
    ExpectOnlyTheOldSave();
}

TEST_F(RecordStoreTest, AReadOnlyFolderIsAPermissionErrorAndLosesNothing) {
    constexpr uid_t NOBODY = 65534;
    RecordStore::WriteRecord(0, 1, FromText("old"));
    // The child may run as another user and needs to pass through the parent folder to reach rs.
    chmod(folders_.Path("..").c_str(), 0755);
    chmod(folders_.Path("rs").c_str(), 0555);
    const pid_t writer = Spawn([] {
        // Root is not bound by permission bits, so a child running as root first becomes another
        // user. That cannot be undone, which is one more reason for the fork.
        const bool unprivileged = geteuid() != 0 || setuid(NOBODY) == 0;
        return unprivileged && OverwritingFailsWith<NotPermitException>();
    });
    EXPECT_EQ(AwaitStatus(writer), 0);
    // The mode is restored before the checks, so that the folder can be changed and cleaned up
    // again.
    chmod(folders_.Path("rs").c_str(), 0755);
    ExpectOnlyTheOldSave();
}

/// The player is told of the folder that refuses, which is what to mend, rather than of the record in it.
TEST_F(RecordStoreTest, AFolderThatRefusesIsNamedRatherThanItsRecord) {
    constexpr uid_t NOBODY = 65534;
    RecordStore::WriteRecord(0, 1, FromText("old"));
    const std::string records = folders_.Path("rs");
    chmod(folders_.Path("..").c_str(), 0755);
    // The other user reads the record as its owner would.
    chmod(folders_.Path("rs/0001").c_str(), 0644);
    // True only for an error that carries a file failure with the folder's own path and the
    // trouble Refused. A failure that names rs/0001 gives false.
    const auto refusedAt = [&](const std::function<void()>& access) {
        try {
            access();
        } catch (const Exception& error) {
            const std::optional<host::FileFailure> failure = host::FailureOf(error);
            return failure && failure->path == records && failure->trouble == host::FileTrouble::Refused;
        }
        return false;
    };
    // Mode 0555 lets the record be read but no file be made, so writing is tried there. Mode 0000
    // does not even let a name be looked up, so reading is tried.
    for (const mode_t mode : {0555, 0000}) {
        chmod(records.c_str(), mode);
        const pid_t child = Spawn([&] {
            const bool unprivileged = geteuid() != 0 || setuid(NOBODY) == 0;
            const bool reading = mode == 0000;
            return unprivileged && refusedAt([&] {
                       reading ? static_cast<void>(RecordStore::ReadRecord(0, 1))
                               : RecordStore::WriteRecord(0, 1, FromText("new"));
                   });
        });
        EXPECT_EQ(AwaitStatus(child), 0) << mode;
    }
    chmod(records.c_str(), 0755);
    ExpectOnlyTheOldSave();
}

TEST_F(RecordStoreTest, ASecondInstanceIsKeptOutOfTheDataFolder) {
    {
        // The lock holds as long as this object lives, and it keeps out a second one even within
        // the same process. After the block the folder can be locked again.
        const host::InstanceLock first(folders_.Path("new"));
        EXPECT_THROW(host::InstanceLock(folders_.Path("new")), IOException);
    }
    EXPECT_NO_THROW(host::InstanceLock(folders_.Path("new")));
}

}  // namespace
}  // namespace quorvel
