// How the file-backed store meets faults of the file system and of other processes.

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsFile.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

using namespace std::string_literals;
using Names = std::vector<std::string>;

// The system's calls, except that opening or the n-th read fails with a chosen error.
class FaultyAccess : public PreferenceStore::FileAccess {
public:
    // An errno value that Open returns instead of opening; 0 lets the real call through.
    int openError = 0;
    int readError = 0;
    // How many reads are served for real before readError takes over: 0 fails the first one, 1
    // lets the first through and fails the second.
    int readsBeforeFailure = 0;

    int Open(const std::filesystem::path& file, int& fd) override {
        return openError != 0 ? openError : FileAccess::Open(file, fd);
    }
    int Read(int fd, char* buffer, std::size_t size, std::size_t& got) override {
        // Reads are counted only while an error is set. With readsBeforeFailure at 1 the first
        // call compares 0 >= 1 and goes through, the second compares 1 >= 1 and fails, as does
        // each later one.
        if (readError != 0 && reads_++ >= readsBeforeFailure) {
            return readError;
        }
        return FileAccess::Read(fd, buffer, size, got);
    }

private:
    int reads_ = 0;
};

// The folder lock as another process would hold it: a description of its own.
class ForeignLock {
public:
    // Opens the lock file, creating it if needed, but takes no lock yet. An flock belongs to the
    // open file description and not to the process, so this one conflicts with a store's lock even
    // though both live in the same process.
    explicit ForeignLock(const std::filesystem::path& lockFile)
        : fd_(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {}
    // Closing the only descriptor of the description also releases the lock.
    ~ForeignLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor a second time.
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;

    // LOCK_NB makes a held lock return false at once. Waiting would hang the test, since the
    // holder can be a store on this very thread.
    [[nodiscard]] bool TryLock() const { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }

private:
    int fd_;
};

std::string SavedFile() {
    return PrefsFile::Encode({{"coins", 250}, {"name", "robot"s}});
}

// One way for reading to fail. At most one of the two errors is set in a row, because the expected
// message is built from their sum.
struct ReadFault {
    const char* what;
    int openError;
    int readError;
    int readsBeforeFailure;
};

TEST(PreferenceStoreTest, AReadErrorLeavesTheFileInPlaceAndNothingIsWrittenOverIt) {
    // The second row lets one read succeed first: contents that came before an error must not be
    // taken for the whole file.
    const std::vector<ReadFault> faults = {
        {"read fails", 0, EIO, 0},
        {"read fails after the contents came", 0, EIO, 1},
        {"no descriptors left", EMFILE, 0, 0},
        {"no memory", ENOMEM, 0, 0},
        {"access denied", EACCES, 0, 0},
    };
    for (const ReadFault& fault : faults) {
        SCOPED_TRACE(fault.what);
        TempFolder folder;
        const auto file = folder / "prefs.txt";
        WriteBytes(file, SavedFile());
        FaultyAccess access;
        access.openError = fault.openError;
        access.readError = fault.readError;
        access.readsBeforeFailure = fault.readsBeforeFailure;

        LogCapture log;
        auto store = PreferenceStore::Open(file, access);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        // The unused error is 0, so the sum is the one that was set: 0 + EIO or EMFILE + 0.
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "'prefs.txt' cannot be read ("s +
                                              std::strerror(fault.openError + fault.readError)));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "left in place"));
        EXPECT_TRUE(store->Keys().empty());

        // The store works in memory, but refuses the file, and says so once.
        store->SetInt("coins", 1);
        EXPECT_FALSE(store->Save());
        EXPECT_FALSE(store->Save());
        // One message from opening plus one for both refused saves.
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'prefs.txt' is not saved in this run"));
        EXPECT_EQ(store->GetInt("coins"), 1);
        EXPECT_EQ(ReadBytes(file), SavedFile());
        // No temporary and no damaged copy: an unreadable file may be perfectly good, so it is
        // neither replaced nor set aside.
        EXPECT_EQ(folder.Names(), (Names{"prefs.txt", "prefs.txt.lock"}));

        // Once the fault has passed, the saved progress is all there.
        store.reset();
        // Opened with the real file access this time. 250 is the value on disk; the 1 set above
        // lived only in the faulty store's memory.
        EXPECT_EQ(PreferenceStore::Open(file)->GetInt("coins"), 250);
    }
}

TEST(PreferenceStoreTest, AnOversizedFileIsSetAsideUnread) {
    // Tries one byte over the limit and 3 << 30 = 3221225472 bytes, which no longer fits a signed
    // 32-bit integer and would show a size narrowed on its way into the message.
    for (const std::uint64_t size : {PreferenceStore::MaxFileBytes + 1, std::uint64_t{3} << 30}) {
        SCOPED_TRACE(size);
        TempFolder folder;
        const auto file = folder / "prefs.txt";
        WriteBytes(file, SavedFile());
        std::filesystem::resize_file(file, size); // sparse: costs no disk

        LogCapture log;
        auto store = PreferenceStore::Open(file);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "'prefs.txt' is too large (" + std::to_string(size) + " bytes"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "at most 64 MiB"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "kept it as 'prefs.txt.damaged'"));
        EXPECT_TRUE(store->Keys().empty());
        // The file set aside keeps its full length, so it was neither cut nor rewritten.
        EXPECT_EQ(std::filesystem::file_size(folder / "prefs.txt.damaged"), size);

        // With the oversized file out of the way, its name is free for a normal save.
        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Save());
        EXPECT_EQ(PreferenceStore::Open(file)->GetInt("fresh"), 1);
    }
}

TEST(PreferenceStoreTest, AFolderLockedByAnotherProcessIsNotTouched) {
    TempFolder folder;
    const auto file = folder / "prefs.txt";
    // Even a damaged file and a leftover temporary stay as they are.
    WriteBytes(file, "damaged");
    // The name fits the pattern of a store's own temporaries, which a start normally removes. That
    // it survives shows cleaning up waits for the lock.
    WriteBytes(folder / "prefs.txt.tmp.AbC123", "partial");
    // Creates the lock file as well, which is why it appears in the folder listing below.
    ForeignLock other(folder / "prefs.txt.lock");
    ASSERT_TRUE(other.TryLock());

    LogCapture log;
    try {
        (void)PreferenceStore::Open(file);
        // Reached only if Open returned; FAIL leaves the test here.
        FAIL() << "a locked folder was opened";
    } catch (const PreferenceFolderInUse& error) {
        EXPECT_STREQ(error.what(),
                     "PreferenceStore: the folder of 'prefs.txt' is in use by another process");
    }
    EXPECT_EQ(ReadBytes(file), "damaged");
    EXPECT_EQ(folder.Names(), (Names{"prefs.txt", "prefs.txt.lock", "prefs.txt.tmp.AbC123"}));
}

TEST(PreferenceStoreTest, TheStoresOfOneProcessShareTheLockUntilTheLastIsGone) {
    TempFolder folder;
    const auto file = folder / "prefs.txt";
    auto first = PreferenceStore::Open(file);
    // The second Open succeeds because the process shares one lock; a separate flock on the same
    // file would be refused, as it is for ForeignLock below.
    auto second = PreferenceStore::Open(file);
    ForeignLock other(folder / "prefs.txt.lock");
    EXPECT_FALSE(other.TryLock());
    // Dropping one of two stores must not release the lock while the other still uses the folder.
    first.reset();
    EXPECT_FALSE(other.TryLock());
    second.reset();
    EXPECT_TRUE(other.TryLock());
}

TEST(PreferenceStoreTest, EverySaveWritesATemporaryOfItsOwnAndOnlyStaleOnesAreRemoved) {
    TempFolder folder;
    const auto file = folder / "prefs.txt";
    // Three near misses of the pattern: the plain .tmp name is still cleaned up, while the one
    // with a different ending and the one belonging to another file must survive.
    WriteBytes(folder / "prefs.txt.tmp", "older save");
    WriteBytes(folder / "prefs.txt.tmp.keep", "not our pattern");
    WriteBytes(folder / "other.txt.tmp.AbC123", "another file's");
    {
        // Both stores live in this inner block, so the lock is free again when the last Open of
        // the test runs.
        auto first = PreferenceStore::Open(file);
        first->SetInt("a", 1);
        // The save stops after 5 bytes and leaves its temporary behind, as a killed process would.
        first->SimulateCrashOnNextSave(5);
        EXPECT_FALSE(first->Save());
        // A second store of this process leaves the first one's temporary alone.
        auto second = PreferenceStore::Open(file);
        second->SetInt("b", 2);
        second->SimulateCrashOnNextSave(5);
        EXPECT_FALSE(second->Save());
        // Two interrupted saves left two temporaries: they never shared one.
        const Names names = folder.Names();
        EXPECT_EQ(std::count_if(names.begin(), names.end(),
                                [](const std::string& name) {
                                    // The endings of the temporaries are not known in advance, so
                                    // they are counted by prefix, leaving out the planted .keep
                                    // file.
                                    return name.starts_with("prefs.txt.tmp.") &&
                                           name != "prefs.txt.tmp.keep";
                                }),
                  2);
        EXPECT_FALSE(std::filesystem::exists(folder / "prefs.txt.tmp"));
    }

    // The next start, holding the lock alone, removes the leftovers of our own pattern.
    auto store = PreferenceStore::Open(file);
    store->SetInt("c", 3);
    ASSERT_TRUE(store->Save());
    // Both interrupted temporaries are gone; the lock file stays, since it is not a leftover.
    EXPECT_EQ(folder.Names(),
              (Names{"other.txt.tmp.AbC123", "prefs.txt", "prefs.txt.lock", "prefs.txt.tmp.keep"}));
}

TEST(PreferenceStoreTest, SomethingOtherThanAFileIsLeftInPlace) {
    TempFolder folder;
    const auto file = folder / "prefs.txt";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    LogCapture log;
    auto store = PreferenceStore::Open(file); // a FIFO without a writer must not hang the start
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'prefs.txt' is not a regular file"));
    // A save that went ahead would put a regular file in the FIFO's place.
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(std::filesystem::is_fifo(file));
}

} // namespace
} // namespace engine
