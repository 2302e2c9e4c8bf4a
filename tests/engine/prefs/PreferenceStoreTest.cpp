/*
 * Covers the normal life of a preference store: typed values, saving and reopening, damaged files,
 * failed saves and the version counter. Most tests write through one store and then open a second
 * one on the same file, because only that shows what reached the disk and not just memory. This
 * works while the first store is alive, as stores of one process share the folder lock. Log
 * messages count as part of the behaviour, so a LogCapture is set up before the call it observes.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace std::string_literals;

// Comparing bits is stricter than ==, which calls 0 and -0 equal and a NaN different from itself.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Serves as keys and as values, so the entries must stay different from each other. The one
// starting with "end" looks like the closing line of the file format and must not end the reading
// early. The text with the NUL needs its s suffix, or it would stop at the NUL.
const std::vector<std::string> AwkwardTexts = {
    "",
    "plain",
    "line\nbreak\r\n",
    "tab\there",
    "\"double\" and 'single' quotes",
    "back\\slash \\x41 \\\\",
    "\xc3\xbc\xc3\xb1\xc3\xae\xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\xa4\x96", // üñî日本 🤖
    "nul\0inside"s,
    "\x7f\x01\x1f",
    "end\t0\t0000000000000000",
    "{\"$type\":\"System.Int32\",\"$content\":5}",
};

TEST(PreferenceStoreTest, EveryTypeAndAwkwardTextRoundTripsThroughTheFile) {
    const std::vector<std::int32_t> ints = {0, -1, 1, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()};
    // Picked for what a decimal text form tends to lose: the sign of zero, the last bits of 1/3,
    // the smallest denormal and a NaN's payload.
    const std::vector<float> floats = {0.f,
                                       -0.f,
                                       1.f / 3.f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::bit_cast<float>(0x7fc12345u)}; // NaN with a payload
    TempFolder folder;
    const auto file = folder / "prefs.txt";
    {
        auto store = PreferenceStore::Open(file);
        for (std::size_t i = 0; i < AwkwardTexts.size(); ++i) {
            // Pairs each key with the value from the other end of the list: the empty key gets the
            // JSON-like text and the JSON-like key gets the empty text. Only the middle entry,
            // index 5 of 11, is paired with itself.
            store->SetString(AwkwardTexts[i], AwkwardTexts[AwkwardTexts.size() - 1 - i]);
        }
        for (std::size_t i = 0; i < ints.size(); ++i) {
            store->SetInt("int" + std::to_string(i), ints[i]);
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            store->SetFloat("float" + std::to_string(i), floats[i]);
        }
        ASSERT_TRUE(store->Save());
    }

    LogCapture log;
    const auto reopened = PreferenceStore::Open(file);
    // A healthy file must load without any message, not merely without errors.
    EXPECT_TRUE(log.Entries().empty());
    // 11 texts, 5 ints and 7 floats make 23 keys. The total also catches extra keys, which the
    // lookups below would not notice.
    EXPECT_EQ(reopened->Keys().size(), AwkwardTexts.size() + ints.size() + floats.size());
    for (std::size_t i = 0; i < AwkwardTexts.size(); ++i) {
        // "missing" is none of the stored values, so a lost key cannot pass for a stored one, not
        // even where the empty text is expected.
        EXPECT_EQ(reopened->GetString(AwkwardTexts[i], "missing"),
                  AwkwardTexts[AwkwardTexts.size() - 1 - i])
            << "key #" << i;
    }
    for (std::size_t i = 0; i < ints.size(); ++i) {
        // 42 is not in the list either, so falling back to the default would show.
        EXPECT_EQ(reopened->GetInt("int" + std::to_string(i), 42), ints[i]);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(Bits(reopened->GetFloat("float" + std::to_string(i), 42.f)), Bits(floats[i]))
            << "float #" << i;
    }
}

TEST(PreferenceStoreTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    auto store = PreferenceStore::InMemory();
    store->SetString("text", "7");
    store->SetInt("int", 7);
    store->SetFloat("float", 7.f);

    // The text "7" could be parsed as a number, and the int 7 below could be widened to a float.
    // Neither may happen: the stored type has to match exactly. The default of -5 tells the two
    // outcomes apart.
    EXPECT_EQ(store->GetInt("text", -5), -5);
    EXPECT_EQ(store->GetFloat("text", -5.f), -5.f);
    EXPECT_EQ(store->GetString("int", "d"), "d");
    EXPECT_EQ(store->GetFloat("int", -5.f), -5.f);
    EXPECT_EQ(store->GetString("float", "d"), "d");
    EXPECT_EQ(store->GetInt("float", -5), -5);
    // Without a second argument the default is the empty text.
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_TRUE(store->HasKey("int"));

    // A set with another type replaces the value and its type.
    store->SetString("int", "now text");
    // The old int must be gone rather than hidden behind the new text.
    EXPECT_EQ(store->GetInt("int", -5), -5);
    EXPECT_EQ(store->GetString("int"), "now text");
}

TEST(PreferenceStoreTest, DeletesReachTheFileAtTheNextSave) {
    TempFolder folder;
    const auto file = folder / "prefs.txt";
    auto store = PreferenceStore::Open(file);
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->SetFloat("c", 3.f);
    ASSERT_TRUE(store->Save());

    store->DeleteKey("b");
    // The delete is so far only in memory; the second store still finds all three keys on disk.
    EXPECT_EQ(PreferenceStore::Open(file)->Keys().size(), 3u) << "a delete alone must not write";
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(PreferenceStore::Open(file)->Keys(), (std::vector<std::string>{"a", "c"}));

    store->DeleteAll();
    ASSERT_TRUE(store->Save());
    EXPECT_TRUE(PreferenceStore::Open(file)->Keys().empty());
    // A file saved with no keys is valid and must not be mistaken for a damaged one when it is
    // opened.
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.txt.damaged"));
}

TEST(PreferenceStoreTest, ACrashMidWriteLeavesThePreviousContents) {
    TempFolder folder;
    const auto file = folder / "prefs.txt";
    auto store = PreferenceStore::Open(file);
    store->SetString("name", "old");
    ASSERT_TRUE(store->Save());
    const std::string oldBytes = ReadBytes(file);

    store->SetString("name", "new");
    store->SetInt("extra", 9);
    // Mirrors what the store now holds, only to learn how many bytes the next save writes, so that
    // the cuts below stay short of a complete file.
    PreferenceMap newValues{{"extra", 9}, {"name", "new"s}};
    const std::size_t newSize = PrefsFile::Encode(newValues).size();
    // Stops before the first byte, after one, halfway, and one byte short of the end, where the
    // new file is almost complete.
    for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, newSize / 2, newSize - 1}) {
        // Has to be set in each round because it applies to the next save alone; the save after
        // the loop therefore goes through.
        store->SimulateCrashOnNextSave(cut);
        EXPECT_FALSE(store->Save());
        // Unchanged at every cut, which holds only if a save never writes into the real file
        // before its contents are complete.
        EXPECT_EQ(ReadBytes(file), oldBytes) << "cut after " << cut << " bytes";

        LogCapture log;
        const auto afterCrash = PreferenceStore::Open(file);
        EXPECT_EQ(afterCrash->GetString("name"), "old");
        EXPECT_FALSE(afterCrash->HasKey("extra"));
        // An unfinished temporary is a normal trace of a crash and must not be reported as an
        // error at the next start.
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }

    // A store that lived on saves its contents at the next try.
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(PreferenceStore::Open(file)->GetString("name"), "new");
}

// One kind of broken contents; reason is a piece of text the error message must contain.
struct Damage {
    const char* what;
    std::string bytes;
    const char* reason;
};

std::string ValidFile() {
    return PrefsFile::Encode({{"coins", 250}, {"name", "robot"s}});
}

// Flips the lowest bit of one character and works on a copy. For the row below, 'r' (0x72) becomes
// 's' (0x73), so "robot" turns into "sobot": the line stays well formed and only the checksum can
// tell.
std::string Flipped(std::string text, std::size_t index) {
    text[index] ^= 0x01;
    return text;
}

TEST(PreferenceStoreTest, ADamagedFileIsReportedKeptAsideAndTheStoreStartsEmpty) {
    const std::string valid = ValidFile();
    // The version 2 row is otherwise laid out like a proper file, so it must be refused for its
    // number. In the last row the carriage return before each line feed already spoils the first
    // line.
    const std::vector<Damage> damages = {
        {"cut short", valid.substr(0, valid.size() - 5), "damaged"},
        {"byte changed", Flipped(valid, valid.find("\trobot") + 1), "checksum"},
        {"empty", "", "empty"},
        {"foreign text", "hello\n", "not a preferences file"},
        {"newer version", "robotcity-prefs 2\nend\t0\t0000000000000000\n",
         "format version 2 is not supported"},
        {"windows line ends", "robotcity-prefs 1\r\nend\t0\t0000000000000000\r\n",
         "not a preferences file"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        TempFolder folder;
        const auto file = folder / "prefs.txt";
        WriteBytes(file, damage.bytes);

        LogCapture log;
        auto store = PreferenceStore::Open(file);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'prefs.txt'"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, damage.reason));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.txt.damaged"));
        EXPECT_TRUE(store->Keys().empty());
        // The copy has to match byte for byte, even for the empty file, so that nothing a user
        // might want to recover is lost.
        EXPECT_EQ(ReadBytes(folder / "prefs.txt.damaged"), damage.bytes);
        // Moved rather than copied: the original name is free until the next save.
        EXPECT_FALSE(std::filesystem::exists(file));

        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Save());
        // Saving the new contents must not touch the copy set aside.
        EXPECT_EQ(ReadBytes(folder / "prefs.txt.damaged"), damage.bytes);
    }
}

TEST(PreferenceStoreTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
    TempFolder folder;
    const auto file = folder / "prefs.txt";
    // Takes the usual name in advance, so the store has to move on to the next free one, ending in
    // .2.
    WriteBytes(folder / "prefs.txt.damaged", "first");
    WriteBytes(file, "second");

    LogCapture log;
    auto store = PreferenceStore::Open(file);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.txt.damaged.2"));
    EXPECT_EQ(ReadBytes(folder / "prefs.txt.damaged"), "first");
    EXPECT_EQ(ReadBytes(folder / "prefs.txt.damaged.2"), "second");
}

TEST(PreferenceStoreTest, AFailedSaveIsReportedEachTimeKeepsMemoryAndIsRetried) {
    TempFolder folder;
    // The folder "data" does not exist yet when the store is opened.
    const auto file = folder / "data" / "prefs.txt";
    auto store = PreferenceStore::Open(file);
    store->SetString("name", "robot");
    store->SetInt("coins", 250);
    // A plain file where the folder was: no write can succeed, even with full rights.
    std::filesystem::remove_all(folder / "data");
    WriteBytes(folder / "data", "");

    for (int attempt = 0; attempt < 2; ++attempt) {
        // A new capture for each attempt, so the count of 1 belongs to that save alone.
        LogCapture log;
        EXPECT_FALSE(store->Save());
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "every failed save is reported";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot save 'prefs.txt'"));
    }
    EXPECT_EQ(store->GetString("name"), "robot");
    EXPECT_EQ(store->GetInt("coins"), 250);

    // Removes only the blocking file. The folder itself is still missing, so the save that follows
    // has to create it again.
    std::filesystem::remove(folder / "data");
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("coins"), 250);
}

TEST(PreferenceStoreTest, AFolderThatCannotBeLockedIsNeverWrittenAndSaysSoOnce) {
    TempFolder folder;
    // A plain file in the place of the folder, so no lock file can be created beneath it.
    WriteBytes(folder / "blocker", "");
    LogCapture log;
    auto store = PreferenceStore::Open(folder / "blocker" / "prefs.txt");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot lock the folder of 'prefs.txt'"));
    store->SetInt("coins", 250);
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(store->Save());
    }
    // One message from opening and one for both saves. Unlike a save that fails and may work
    // later, a folder without a lock is given up for the whole run, so repeating the message would
    // tell nothing new.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'prefs.txt' is not saved in this run"));
    EXPECT_EQ(store->GetInt("coins"), 250);
}

TEST(PreferenceStoreTest, AnInMemoryStoreSavesToNothing) {
    auto store = PreferenceStore::InMemory();
    store->SetInt("a", 1);
    // Having nowhere to write counts as success, so callers need no special case for a store
    // without a file.
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(store->File().empty());
    EXPECT_EQ(store->GetInt("a"), 1);
}

TEST(PreferenceStoreTest, TheVersionMovesWithEveryChangeAndNeverRepeatsAcrossStores) {
    auto store = PreferenceStore::InMemory();
    PreferenceStore::Version seen = store->version();
    // Compares with the version seen at the previous call and then moves on to the current one.
    // Each call therefore answers for the steps since the last call, and calling it twice in a row
    // gives false the second time.
    const auto changes = [&] {
        const PreferenceStore::Version now = store->version();
        const bool changed = now != seen;
        seen = now;
        return changed;
    };
    store->SetString("a", "x");
    EXPECT_TRUE(changes()) << "a new key";
    store->SetString("a", "x");
    EXPECT_FALSE(changes()) << "the same value again";
    store->SetString("a", "y");
    EXPECT_TRUE(changes());
    store->SetInt("a", 1);
    EXPECT_TRUE(changes()) << "another type";
    store->DeleteKey("missing");
    // Deleting a key that does not exist changes nothing, so whoever watches the version has no
    // reason to refresh.
    EXPECT_FALSE(changes());
    store->DeleteKey("a");
    EXPECT_TRUE(changes());
    store->SetFloat("b", 2.0f);
    store->DeleteAll();
    // Judges the SetFloat and the DeleteAll together: the store is empty again as before, yet the
    // version does not return to the earlier one.
    EXPECT_TRUE(changes());
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(changes()) << "a save changes no value";
    // A fresh store is at revision 0 too: its version is still another.
    auto other = PreferenceStore::InMemory();
    // Neither store has been changed, so only the store part of the version can tell them apart.
    // Without it, a watcher could miss that the current store was exchanged.
    EXPECT_NE(other->version(), PreferenceStore::InMemory()->version());
    EXPECT_NE(other->version().store, store->version().store);
}

} // namespace
} // namespace engine
