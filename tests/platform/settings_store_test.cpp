// The settings store contract, on the in-memory twin and on the SQLite file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/data_folder.h"
#include "platform/memory_settings_store.h"
#include "platform/sqlite_settings_store.h"
#include "support/child_process.h"
#include "support/sqlite_disk_quota.h"
#include "support/sqlite_write_lock.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::MemorySettingsStore;
using platform::SettingsStore;
using platform::SqliteSettingsStore;
using testing_support::TempFolder;

// Binary, so that bytes can be compared exactly. A file that cannot be opened reads as an empty
// text, not as an error.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The stream is a temporary, so the bytes are written out and the
// file closed by the end of the statement, before the test opens it again.
void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Asks for no notice as well as no error, so a save that was moved aside on opening fails the test
// even though a store came back. The checks do not stop the test, so the result can still be null.
// Called without keeping the result, it opens the store, does one thing and closes it within the
// statement.
std::unique_ptr<SqliteSettingsStore> OpenOrFail(
    const fs::path& file, int busyTimeoutMs = SqliteSettingsStore::kBusyTimeoutMs,
    SqliteSettingsStore::Sync sync = SqliteSettingsStore::Sync::Full) {
  auto opened = SqliteSettingsStore::Open(file, busyTimeoutMs, sync);
  EXPECT_EQ(opened.error, "");
  EXPECT_EQ(opened.notice, "");
  return std::move(opened.store);
}

// Runs the child test `name` writing to `file`, kills it once it has reported 150 writes and
// sets `acknowledged` to the last write it reported (reports sent before the kill but not read
// yet still count).
void KillAfterReports(const char* name, const fs::path& file, int& acknowledged,
                      SqliteSettingsStore::Sync sync = SqliteSettingsStore::Sync::Full) {
  const bool unsynced = sync == SqliteSettingsStore::Sync::Unsynced;
  // The child is a disabled test of this same program, picked by name and told through its
  // environment which file to write and how to sync it.
  testing_support::ChildProcess child(
      name, {{"ZORVIK_CHILD_SAVE", file.string()}, {"ZORVIK_CHILD_UNSYNCED", unsynced ? "1" : ""}});
  acknowledged = 0;
  while (acknowledged < 150) {
    const auto report = child.NextReport();
    // A fatal check leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
    // to stop their own test too.
    ASSERT_TRUE(report.has_value()) << "the child stopped early";
    acknowledged = std::stoi(*report);
  }
  // The kill has to come before the rest is read: a living child would keep reporting and the loop
  // below would not end.
  ASSERT_TRUE(child.Kill());
  while (const auto report = child.NextReport()) acknowledged = std::stoi(*report);
}

// The same contract for both backends.
class StoreContract : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The parameter chooses the backend: true for the SQLite file, false for the store in memory.
    if (GetParam()) {
      store_ = OpenOrFail(folder_.Path() / "save.db");
    } else {
      store_ = std::make_unique<MemorySettingsStore>();
    }
    ASSERT_NE(store_, nullptr);
  }

  // Declared before the store, so it is destroyed after it: the database is closed before its
  // folder goes.
  TempFolder folder_;
  std::unique_ptr<SettingsStore> store_;
};

TEST_P(StoreContract, KeepsEachKindAndAnswersFallbacksForMissingOrOtherKinds) {
  SettingsStore& s = *store_;
  EXPECT_FALSE(s.HasKey("PlayerLevel"));
  EXPECT_EQ(s.GetInt("PlayerLevel", 1), 1);
  EXPECT_EQ(s.GetString("PlayerCoins", "0"), "0");

  // The smallest int, written as a sum because 2147483648 does not fit an int and so cannot be
  // negated as one.
  s.SetInt("PlayerLevel", -2147483647 - 1);
  // 12.75 has an exact binary form, so the test can compare with == and not a tolerance.
  s.SetFloat("RedPackAmount", 12.75f);
  s.SetString("PlayerTimeSpin", "01/01/2000");
  EXPECT_TRUE(s.HasKey("PlayerLevel"));
  EXPECT_EQ(s.GetInt("PlayerLevel", 1), -2147483647 - 1);
  EXPECT_EQ(s.GetFloat("RedPackAmount", 0), 12.75f);
  EXPECT_EQ(s.GetString("PlayerTimeSpin"), "01/01/2000");

  // A key answers only the getter of its kind.
  EXPECT_EQ(s.GetString("PlayerLevel", "x"), "x");
  // No conversion between kinds: the stored 12.75 is not cut down to 12, the fallback 7 is
  // answered.
  EXPECT_EQ(s.GetInt("RedPackAmount", 7), 7);
  EXPECT_EQ(s.GetFloat("PlayerTimeSpin", 2.5f), 2.5f);

  // A set replaces the value and its kind.
  s.SetString("PlayerLevel", "3");
  // The text "3" is not parsed as a number, and the int stored before must be gone, so the
  // fallback is what remains.
  EXPECT_EQ(s.GetInt("PlayerLevel", 1), 1);
  EXPECT_EQ(s.GetString("PlayerLevel"), "3");
}

TEST_P(StoreContract, KeepsTextsByteForByteAndOddValues) {
  SettingsStore& s = *store_;
  using namespace std::string_literals;
  // The s suffix keeps the zero byte in the middle, where a plain literal would end. The quotes
  // and the SQL after it do harm only if a value is pasted into a statement instead of being
  // passed as data; the key below tests the same for keys.
  const std::string text = "加载中\0tail ' \"; DROP TABLE prefs; --"s;
  s.SetString("", text);
  s.SetString("key'); DELETE FROM prefs; --", "");
  s.SetFloat("nan", std::nanf(""));
  EXPECT_EQ(s.GetString(""), text);
  EXPECT_TRUE(s.HasKey("key'); DELETE FROM prefs; --"));
  EXPECT_EQ(s.GetString("key'); DELETE FROM prefs; --", "fallback"), "");
  // NaN is unequal even to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(s.GetFloat("nan", 1.0f)));
}

TEST_P(StoreContract, DeletesOneKeyOrAll) {
  SettingsStore& s = *store_;
  s.SetInt("a", 1);
  s.SetInt("b", 2);
  s.DeleteKey("a");
  // Deleting a key that is not there is allowed and must leave the others alone.
  s.DeleteKey("never-set");
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_EQ(s.GetInt("b"), 2);
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("b"));
  // The store must still take writes after everything was deleted.
  s.SetInt("c", 3);
  EXPECT_EQ(s.GetInt("c"), 3);
}

TEST_P(StoreContract, ABatchAnswersItsOwnSetsAndKeepsThemWhenItEnds) {
  SettingsStore& s = *store_;
  s.SetInt("kept", 1);
  s.SetInt("deleted", 2);
  {
    // A batch lasts as long as its object, so the braces in this test decide when each one ends.
    SettingsStore::Batch outer(s);
    s.SetString("PlayerCoins", "97");
    {
      // Batches nest. The end of this one must neither close the outer batch nor lose what was set
      // before it.
      SettingsStore::Batch inner(s);
      s.SetInt("PlayerCoinsUnit", 1);
      s.DeleteKey("deleted");
    }
    // The key was already set in this batch, and the later value must win both now and after the
    // batch.
    s.SetString("PlayerCoins", "732");
    EXPECT_EQ(s.GetString("PlayerCoins"), "732");
    EXPECT_EQ(s.GetInt("PlayerCoinsUnit"), 1);
    // The key was set before the batch began, so its deletion has to hide a value that is already
    // stored.
    EXPECT_FALSE(s.HasKey("deleted"));
    EXPECT_EQ(s.GetInt("kept"), 1);
  }
  EXPECT_EQ(s.GetString("PlayerCoins"), "732");
  EXPECT_EQ(s.GetInt("PlayerCoinsUnit"), 1);
  EXPECT_FALSE(s.HasKey("deleted"));
  {
    SettingsStore::Batch batch(s);
    // Order matters within a batch: DeleteAll removes what came before it, including keys from
    // before the batch, but not the set that follows.
    s.DeleteAll();
    s.SetInt("after", 3);
    EXPECT_FALSE(s.HasKey("kept"));
  }
  EXPECT_FALSE(s.HasKey("kept"));
  EXPECT_EQ(s.GetInt("after"), 3);
  EXPECT_FALSE(s.HasUnsavedChanges());
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreContract, testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Sqlite" : "Memory"; });

TEST(SettingsStoreSlot, StartsInMemoryAndInstallsReplacements) {
  // Installing null puts a fresh store in memory in the slot, so Current has something to answer
  // with. It also clears what earlier tests may have installed.
  SettingsStore::Install(nullptr);
  SettingsStore::Current().SetInt("k", 5);
  auto replacement = std::make_unique<MemorySettingsStore>();
  // The address is noted before the move empties the pointer, to recognise the store afterwards.
  SettingsStore* raw = replacement.get();
  SettingsStore::Install(std::move(replacement));
  EXPECT_EQ(&SettingsStore::Current(), raw);
  EXPECT_FALSE(SettingsStore::Current().HasKey("k"));
  // Leaves the slot without this test's store, for the tests that come after.
  SettingsStore::Install(nullptr);
  EXPECT_NE(&SettingsStore::Current(), raw);
}

TEST(SetSettingFromText, WritesTheNamedKindOrSaysWhyNot) {
  struct Case {
    const char* kind;
    const char* value;
    bool ok;
  };
  // The whole text has to be a value: "4x" has a tail and "1e" an exponent without digits.
  // 99999999999 is beyond a 32-bit int and must be refused, not wrapped or clamped. "nan" is
  // refused here, although the stores themselves keep a NaN set from code.
  const Case cases[] = {
      {"int", "42", true},           {"int", "-7", true},
      {"int", "4x", false},          {"int", "", false},
      {"int", "99999999999", false}, {"float", "0.25", true},
      {"float", "nan", false},       {"float", "1e", false},
      {"string", "", true},          {"string", "01/01/2000", true},
      {"bool", "1", false},
  };
  for (const Case& c : cases) {
    // A new store for each row, so that HasKey cannot find a key an earlier row wrote. A refused
    // text must leave nothing behind.
    MemorySettingsStore store;
    const std::string error = platform::SetSettingFromText(store, "k", c.kind, c.value);
    EXPECT_EQ(error.empty(), c.ok) << c.kind << " " << c.value << ": " << error;
    EXPECT_EQ(store.HasKey("k"), c.ok) << c.kind << " " << c.value;
  }
  MemorySettingsStore store;
  platform::SetSettingFromText(store, "i", "int", "-7");
  platform::SetSettingFromText(store, "f", "float", "0.25");
  platform::SetSettingFromText(store, "s", "string", "加载中");
  EXPECT_EQ(store.GetInt("i"), -7);
  EXPECT_EQ(store.GetFloat("f"), 0.25f);
  EXPECT_EQ(store.GetString("s"), "加载中");
}

TEST(SqliteSettingsStore, ValuesSurviveReopening) {
  TempFolder folder;
  const fs::path file = folder.Path() / "save.db";
  {
    // Closed at the end of the block, so that the second store has only the file to read from.
    auto store = OpenOrFail(file);
    store->SetString("PlayerCoins", "1234.5");
    store->SetInt("PlayerCoinsUnit", 3);
    // 0.3 has no exact binary form, so the equality below asks for the very same float back, not
    // one rounded on its way through the file.
    store->SetFloat("RedPackAmount", 0.3f);
  }
  auto store = OpenOrFail(file);
  EXPECT_EQ(store->GetString("PlayerCoins"), "1234.5");
  EXPECT_EQ(store->GetInt("PlayerCoinsUnit"), 3);
  EXPECT_EQ(store->GetFloat("RedPackAmount"), 0.3f);
}

TEST(SqliteSettingsStore, TwoOpenStoresOnOneFileSeeEachOthersSets) {
  TempFolder folder;
  auto first = OpenOrFail(folder.Path() / "save.db");
  // Opened before the set, so the answer has to come from the file and not from values read once
  // at opening.
  auto second = OpenOrFail(folder.Path() / "save.db");
  first->SetInt("PlayerDiamonds", 40);
  EXPECT_EQ(second->GetInt("PlayerDiamonds"), 40);
}

TEST(SqliteSettingsStore, ABatchReachesTheFileOnlyWhenTheOutermostBatchEnds) {
  TempFolder folder;
  auto game = OpenOrFail(folder.Path() / "save.db");
  // A second store on the same file shows what has really been committed, while the first one
  // would also answer from its open batch.
  auto reader = OpenOrFail(folder.Path() / "save.db");
  {
    SettingsStore::Batch outer(*game);
    game->SetInt("ItemStatic-0-1", -1);
    {
      SettingsStore::Batch inner(*game);
      game->SetInt("ItemStatic-1-1", 5);
    }
    // The inner batch has ended, yet nothing may be visible: a reader that saw one of the two keys
    // would see half of a change.
    EXPECT_FALSE(reader->HasKey("ItemStatic-0-1"));
    EXPECT_FALSE(reader->HasKey("ItemStatic-1-1"));
  }
  EXPECT_EQ(reader->GetInt("ItemStatic-0-1"), -1);
  EXPECT_EQ(reader->GetInt("ItemStatic-1-1"), 5);
}

// Keeps the tests of a busy file short.
constexpr int kShortBusyTimeoutMs = 50;

// Another program holds the write lock past the busy time-out: nothing is raised or lost.
// The store holds the changes, answers them, says so, and writes them all once it can.
TEST(SqliteSettingsStore, WritesRefusedByABusyFileAreHeldAndWrittenLater) {
  TempFolder folder;
  const fs::path file = folder.Path() / "save.db";
  auto store = OpenOrFail(file, kShortBusyTimeoutMs);
  // Committed before the lock is taken. This is the value the file has to keep until the lock is
  // released.
  store->SetString("PlayerCoins", "10");
  testing_support::SqliteWriteLock lock(file);

  store->SetString("PlayerCoins", "732");  // refused at once: no wait during play
  EXPECT_TRUE(store->HasUnsavedChanges());
  EXPECT_NE(store->UnsavedReason(), "");
  {
    SettingsStore::Batch batch(*store);
    store->SetString("PlayerCoins", "5.5");
    store->SetInt("PlayerCoinsUnit", 2);
  }
  store->DeleteKey("PlayerCoca");
  EXPECT_EQ(store->GetString("PlayerCoins"), "5.5");
  EXPECT_EQ(store->GetInt("PlayerCoinsUnit"), 2);
  // Still locked, so Flush reports failure and the changes stay held.
  EXPECT_FALSE(store->Flush());
  {
    // Reading is possible while another connection holds the write lock, and shows none of the
    // held changes.
    auto reader = OpenOrFail(file);
    EXPECT_EQ(reader->GetString("PlayerCoins"), "10");
    EXPECT_FALSE(reader->HasKey("PlayerCoinsUnit"));
  }

  lock.Release();
  EXPECT_TRUE(store->Flush());
  EXPECT_FALSE(store->HasUnsavedChanges());
  EXPECT_EQ(store->UnsavedReason(), "");
  // Closed first, so that the values below can come only from the file.
  store.reset();
  auto reopened = OpenOrFail(file);
  EXPECT_EQ(reopened->GetString("PlayerCoins"), "5.5");
  EXPECT_EQ(reopened->GetInt("PlayerCoinsUnit"), 2);
}

// The disk fills up while the game saves: a write that finds no room is held, and the next
// ones write again once a checkpoint has given the WAL's room back; nothing is lost.
TEST(SqliteSettingsStore, AFullDiskStopsNoSaveForLongAndLosesNothing) {
  TempFolder folder;
  const fs::path file = folder.Path() / "save.db";
  testing_support::SqliteDiskQuota disk;
  // A save played before: closing folded its WAL into the file, which holds every page.
  OpenOrFail(file)->SetString("PlayerCoins", "0");
  // Opened before the limit is set, so that opening is not what runs out of room.
  auto store = OpenOrFail(file);
  // Room for a few commits of the WAL, no more.
  disk.Arm(40 * 1024);
  int held = 0;
  int heldAtTheEnd = 0;
  for (int beat = 1; beat <= 200; ++beat) {
    {
      SettingsStore::Batch batch(*store);
      store->SetString("PlayerCoins", std::to_string(beat));
      store->SetInt("PlayerCoinsUnit", beat % 3);
    }
    // Counts the beats whose changes could not be written at once. Some are expected; the limit of
    // 20 in 200 tells a short stop from a lasting one.
    if (store->HasUnsavedChanges()) {
      ++held;
      // Beats 191 to 200 are counted apart: by then the store must be writing normally again.
      if (beat > 190) ++heldAtTheEnd;
    }
  }
  // Without a refused write the checks after this one would pass and prove nothing about a full
  // disk.
  EXPECT_GT(disk.Refused(), 0) << "the disk never filled up";
  EXPECT_LT(held, 20) << "the save stopped for good after the disk filled up";
  EXPECT_EQ(heldAtTheEnd, 0);
  store.reset();
  auto reopened = OpenOrFail(file);
  EXPECT_EQ(reopened->GetString("PlayerCoins"), "200");
  EXPECT_EQ(reopened->GetInt("PlayerCoinsUnit"), 200 % 3);
}

// A WAL a kill left beside the save is replayed into it; one of another database is set
// aside instead of replacing the player's progress with its own.
TEST(SqliteSettingsStore, AWalOfAnotherDatabaseIsSetAsideAndTheSaveKept) {
  TempFolder folder;
  const fs::path file = folder.Path() / "save.db";
  const fs::path other = folder.Path() / "other.db";
  // The store closes at the end of this statement, so the save has no WAL of its own when the
  // other one is copied beside it.
  OpenOrFail(file)->SetString("PlayerCoins", "5000");
  // Another save, whose last writes still sit in its WAL while it is open.
  auto otherStore = OpenOrFail(other);
  otherStore->SetString("PlayerCoins", "7");
  // Copied while the other store is open, because SQLite folds the WAL into the file and deletes
  // it when the last connection closes. Applied to this save, its pages would bring in the other's
  // "7".
  fs::copy_file(other.string() + "-wal", file.string() + "-wal");
  {
    auto store = OpenOrFail(file);
    // The save must also stay writable once the foreign WAL is out of the way, so a new value is
    // set and read back further down.
    EXPECT_EQ(store->GetString("PlayerCoins"), "5000");
    store->SetString("PlayerCoins", "5001");
  }
  bool keptAside = false;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    keptAside = keptAside || entry.path().filename().string().find("foreign") != std::string::npos;
  }
  EXPECT_TRUE(keptAside);
  EXPECT_EQ(OpenOrFail(file)->GetString("PlayerCoins"), "5001");

  // The save's own WAL, as a kill leaves it beside the file, is replayed as ever.
  const fs::path snapshot = folder.Path() / "snapshot.db";
  // Taken while no store is open, so the copy is complete without a WAL and holds "5001".
  fs::copy_file(file, snapshot);
  auto writer = OpenOrFail(file);
  writer->SetString("PlayerCoins", "6000");
  const fs::path own = folder.Path() / "own-wal";
  // Saved while the writer is open, when "6000" is still in the WAL.
  fs::copy_file(file.string() + "-wal", own);
  writer.reset();
  // Closing the writer folded "6000" into the file, so the older copy is put back and the saved
  // WAL laid beside it. That is the state a kill leaves, and now only a replay of the WAL can turn
  // "5001" into "6000".
  fs::copy_file(snapshot, file, fs::copy_options::overwrite_existing);
  fs::copy_file(own, file.string() + "-wal", fs::copy_options::overwrite_existing);
  EXPECT_EQ(OpenOrFail(file)->GetString("PlayerCoins"), "6000");
}

TEST(SqliteSettingsStore, AJournalThatDoesNotReadIsKeptAsideAndNotApplied) {
  TempFolder folder;
  const fs::path file = folder.Path() / "save.db";
  OpenOrFail(file)->SetString("PlayerCoins", "10");
  const fs::path journal = file.string() + ".unsaved.json";
  // JSON that breaks off in the middle of a change to PlayerCoins. No part of it may be applied,
  // so the save must still answer "10".
  WriteFile(journal, "{\"changes\": [{\"key\": \"PlayerCoins\", \"string\": ");
  auto store = OpenOrFail(file);
  EXPECT_EQ(store->GetString("PlayerCoins"), "10");
  EXPECT_FALSE(fs::exists(journal));
  // Renamed, not deleted: the bytes stay available, and the next opening does not find the journal
  // under its usual name.
  EXPECT_TRUE(fs::exists(journal.string() + ".broken"));
}

TEST(SqliteSettingsStore, HeldWritesGoWithTheNextWriteAndWithClosing) {
  TempFolder folder;
  const fs::path file = folder.Path() / "save.db";
  // The short time-out keeps each refused write from waiting long on the lock.
  auto store = OpenOrFail(file, kShortBusyTimeoutMs);
  {
    testing_support::SqliteWriteLock lock(file);
    store->SetInt("PlayerDiamonds", 40);
    ASSERT_TRUE(store->HasUnsavedChanges());
  }
  // The lock went with its block, so this set succeeds and must take the held diamonds along; no
  // Flush is called anywhere in this test.
  store->SetInt("PlayerLevel", 3);
  EXPECT_FALSE(store->HasUnsavedChanges());
  {
    testing_support::SqliteWriteLock lock(file);
    store->SetInt("PlayerExp", 12);  // held: the lock was taken again
    ASSERT_TRUE(store->HasUnsavedChanges());
  }
  // Closing is the last chance to write the held value, so it has to happen here and not only in
  // Flush.
  store.reset();
  auto reopened = OpenOrFail(file);
  EXPECT_EQ(reopened->GetInt("PlayerDiamonds"), 40);
  EXPECT_EQ(reopened->GetInt("PlayerLevel"), 3);
  EXPECT_EQ(reopened->GetInt("PlayerExp"), 12);
}

// A save that cannot be used is kept, byte for byte, under a time-stamped name.
struct BrokenSave {
  const char* name;
  // A plain function pointer is enough because none of the lambdas below captures anything.
  void (*make)(const fs::path& file);
};

const BrokenSave kBrokenSaves[] = {
    {"Garbage", [](const fs::path& file) { WriteFile(file, "this is not a database\n"); }},
    {"Truncated",
     [](const fs::path& file) {
       {
         // Closed before the cut, so that the file is whole and has no open WAL. The 2000 rows
         // spread it over many pages, which makes half of it clearly incomplete.
         auto store = OpenOrFail(file);
         for (int i = 0; i < 2000; ++i) {
           store->SetString("ItemStatic-" + std::to_string(i), std::string(40, 'x'));
         }
       }
       fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"DamagedPage",
     [](const fs::path& file) {
       {
         auto store = OpenOrFail(file);
         for (int i = 0; i < 2000; ++i) store->SetInt("ShopBuyTimeItem-" + std::to_string(i), i);
       }
       std::string bytes = ReadFile(file);
       // Overwrites bytes 4104 to 4695. The first 4096 bytes, which begin with SQLite's file
       // header, stay intact, so a look at the header alone would not notice the damage.
       for (std::size_t i = 4096 + 8; i < 4096 + 600 && i < bytes.size(); ++i) bytes[i] = '\x5a';
       WriteFile(file, bytes);
     }},
    {"FolderInItsPlace", [](const fs::path& file) { fs::create_directory(file); }},
};

class BrokenSaveTest : public testing::TestWithParam<BrokenSave> {};

TEST_P(BrokenSaveTest, IsMovedAsideAndAFreshSaveStarts) {
  TempFolder folder;
  const fs::path file = folder.Path() / "save.db";
  GetParam().make(file);
  const bool wasFolder = fs::is_directory(file);
  // A folder has no bytes to compare, so for that case the test checks only that a folder was
  // moved.
  const std::string before = wasFolder ? "" : ReadFile(file);
  // Written after the save was made, so that no store has folded it in or removed it.
  WriteFile(fs::path(file.string() + "-wal"), "stale wal");

  // The name of the moved save contains the time, so the clock is stopped: 4 March 2031, 05:06:07
  // gives 20310304-050607.
  platform::Clock::SetManual(std::chrono::sys_days{std::chrono::year{2031} / 3 / 4} +
                             std::chrono::hours{5} + std::chrono::minutes{6} +
                             std::chrono::seconds{7});
  auto opened = SqliteSettingsStore::Open(file);
  // Put back before the first assertion, since a failing one leaves the test and the stopped clock
  // would stay for the others.
  platform::Clock::UseSystem();

  ASSERT_EQ(opened.error, "");
  ASSERT_NE(opened.store, nullptr);
  const fs::path aside = folder.Path() / "save-broken-20310304-050607.db";
  EXPECT_EQ(opened.movedAside, aside);
  EXPECT_NE(opened.notice.find("save-broken-20310304-050607.db"), std::string::npos)
      << opened.notice;
  if (wasFolder) {
    EXPECT_TRUE(fs::is_directory(aside));
  } else {
    EXPECT_EQ(ReadFile(aside), before);
  }
  // The WAL moves along with its save. Left behind, it would lie beside the new database, to which
  // it does not belong.
  EXPECT_EQ(ReadFile(fs::path(aside.string() + "-wal")), "stale wal");

  // The truncated save did hold this key, so the new store must start empty and not with whatever
  // could still be read.
  EXPECT_FALSE(opened.store->HasKey("ItemStatic-1"));
  opened.store->SetInt("PlayerLevel", 2);
  opened.store.reset();
  // OpenOrFail also rejects a notice, so this shows that the fresh save is accepted as it is the
  // next time.
  auto again = OpenOrFail(file);
  EXPECT_EQ(again->GetInt("PlayerLevel"), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenSaveTest, testing::ValuesIn(kBrokenSaves),
                         [](const auto& param) { return param.param.name; });

TEST(SqliteSettingsStore, SecondBrokenSaveInTheSameSecondGetsItsOwnName) {
  TempFolder folder;
  const fs::path file = folder.Path() / "save.db";
  // The clock stands still through both rounds, so both saves ask for the same name. The second
  // gets "-2" and must not overwrite the first.
  platform::Clock::SetManual(std::chrono::sys_days{std::chrono::year{2031} / 3 / 4});
  for (const char* bytes : {"first broken", "second broken"}) {
    // In the second round this replaces the fresh save that the first opening made; that store
    // closed at the end of its round.
    WriteFile(file, bytes);
    auto opened = SqliteSettingsStore::Open(file);
    ASSERT_NE(opened.store, nullptr) << opened.error;
  }
  platform::Clock::UseSystem();
  EXPECT_EQ(ReadFile(folder.Path() / "save-broken-20310304-000000.db"), "first broken");
  EXPECT_EQ(ReadFile(folder.Path() / "save-broken-20310304-000000-2.db"), "second broken");
}

TEST(SqliteSettingsStore, UnusableDataFolderIsOneErrorAndNoStore) {
  TempFolder folder;
  WriteFile(folder.Path() / "plain-file", "x");
  // Below a plain file nothing can be created, whoever runs the test.
  auto opened = SqliteSettingsStore::OpenInFolder(folder.Path() / "plain-file" / "zorvik");
  EXPECT_EQ(opened.store, nullptr);
  // The message has to name the path that failed and, as the next check asks, stay on one line.
  EXPECT_NE(opened.error.find("plain-file"), std::string::npos) << opened.error;
  EXPECT_EQ(opened.error.find('\n'), std::string::npos);
  // The file that stands in the way belongs to someone else and is neither replaced nor changed.
  EXPECT_EQ(ReadFile(folder.Path() / "plain-file"), "x");
}

TEST(SqliteSettingsStore, OpenInFolderCreatesTheFolders) {
  TempFolder folder;
  // Neither "a" nor "b" exists yet, so both levels have to be created.
  auto opened = SqliteSettingsStore::OpenInFolder(folder.Path() / "a" / "b");
  ASSERT_NE(opened.store, nullptr) << opened.error;
  EXPECT_TRUE(fs::exists(folder.Path() / "a" / "b" / SqliteSettingsStore::kFileName));
}

// Child side of the kill test: sets a counter and a text in a loop, reporting each round
// only after both sets have returned.
TEST(SqliteSettingsStoreChild, DISABLED_WritesUntilKilled) {
  // The DISABLED_ prefix keeps googletest from running this loop, which has no end, in a normal
  // run. The parent test starts it by name and sets the variable.
  const char* file = std::getenv("ZORVIK_CHILD_SAVE");
  ASSERT_NE(file, nullptr);
  const char* unsynced = std::getenv("ZORVIK_CHILD_UNSYNCED");
  auto store = OpenOrFail(file, SqliteSettingsStore::kBusyTimeoutMs,
                          unsynced && *unsynced ? SqliteSettingsStore::Sync::Unsynced
                                                : SqliteSettingsStore::Sync::Full);
  ASSERT_NE(store, nullptr);
  for (int i = 1;; ++i) {
    // Two separate commits, the counter first. A kill between them leaves the counter one ahead of
    // the text, which the parent test allows for.
    store->SetInt("Counter", i);
    store->SetString("Text", "value-" + std::to_string(i));
    testing_support::ChildProcess::Report(std::to_string(i));
  }
}

// Child side of the batch kill test: a counter and two texts that name it, set together.
TEST(SqliteSettingsStoreChild, DISABLED_WritesBatchesUntilKilled) {
  const char* file = std::getenv("ZORVIK_CHILD_SAVE");
  ASSERT_NE(file, nullptr);
  auto store = OpenOrFail(file);
  ASSERT_NE(store, nullptr);
  for (int i = 1;; ++i) {
    {
      // The block ends the batch before the report is sent, so a reported round is one that has
      // been committed.
      SettingsStore::Batch batch(*store);
      store->SetString("Value", std::to_string(i));
      store->SetInt("Counter", i);
      store->SetString("Unit", "unit-" + std::to_string(i));
    }
    testing_support::ChildProcess::Report(std::to_string(i));
  }
}

TEST(SqliteSettingsStore, ABatchSurvivesSigkillWholeOrNotAtAll) {
  TempFolder folder;
  const fs::path file = folder.Path() / "save.db";
  int acknowledged = 0;
  ASSERT_NO_FATAL_FAILURE(KillAfterReports(
      "SqliteSettingsStoreChild.DISABLED_WritesBatchesUntilKilled", file, acknowledged));

  auto store = OpenOrFail(file);
  ASSERT_NE(store, nullptr);
  const int counter = store->GetInt("Counter");
  // A reported round must be in the file. One more may be there too, if the kill came after the
  // commit and before its report.
  EXPECT_GE(counter, acknowledged);
  EXPECT_LE(counter, acknowledged + 1);
  // The three keys were set in one batch, so all must name the same round; a mixture would mean
  // that half a batch had survived.
  EXPECT_EQ(store->GetString("Value"), std::to_string(counter));
  EXPECT_EQ(store->GetString("Unit"), "unit-" + std::to_string(counter));
}

// Also for a store whose commits are not synced (the simulator's): a kill is not a power loss.
TEST(SqliteSettingsStore, EverySetThatReturnedSurvivesSigkill) {
  for (const auto sync : {SqliteSettingsStore::Sync::Full, SqliteSettingsStore::Sync::Unsynced}) {
    SCOPED_TRACE(sync == SqliteSettingsStore::Sync::Full ? "synced" : "unsynced");
    TempFolder folder;
    const fs::path file = folder.Path() / "save.db";
    int acknowledged = 0;
    ASSERT_NO_FATAL_FAILURE(KillAfterReports(
        "SqliteSettingsStoreChild.DISABLED_WritesUntilKilled", file, acknowledged, sync));

    // Reopened with the default sync in both rounds: the setting concerns how the child wrote, not
    // how the file is read.
    auto store = OpenOrFail(file);
    ASSERT_NE(store, nullptr);
    const int counter = store->GetInt("Counter");
    EXPECT_GE(counter, acknowledged);
    EXPECT_LE(counter, acknowledged + 1);
    const std::string text = store->GetString("Text");
    // The counter is set before the text, so a kill between the two leaves, for example, counter
    // 151 with "value-150". A text further behind would be a lost set.
    EXPECT_TRUE(text == "value-" + std::to_string(counter) ||
                text == "value-" + std::to_string(counter - 1))
        << text << " with counter " << counter;
  }
}

// Environment variables set for one test and restored after it.
class ScopedEnv {
 public:
  // The old value is copied, because the pointer getenv returns may not survive the setenv that
  // follows. A null value removes the variable, which is not the same as setting it to an empty
  // one. Only the pointer to the name is kept, so the name has to outlive the object.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // A copy would restore the variable a second time, possibly after another value had been set.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    // An absent old value means the variable was not set, so it is removed again and not left
    // behind empty.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolder, ResolvesOverrideThenXdgThenHome) {
  struct Case {
    const char* overrideFolder;
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  const fs::path cwd = fs::current_path();
  // An override is used as it is, made absolute and with ".." resolved, while the other two get a
  // folder of the program's own appended. A relative XDG path is passed over in favour of HOME,
  // and so is an unset one, the null in the last row.
  const Case cases[] = {
      {"/srv/saves", "/xdg", "/home/p", "/srv/saves"},
      {"saves/../mine", "/xdg", "/home/p", cwd / "mine"},
      {"", "/xdg", "/home/p", "/xdg/zorvik"},
      {"", "relative/xdg", "/home/p", "/home/p/.local/share/zorvik"},
      {"", "", "/home/p", "/home/p/.local/share/zorvik"},
      {"", nullptr, "/home/p", "/home/p/.local/share/zorvik"},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    // Starts with text in it to show that a successful Resolve clears the message.
    std::string error = "stale";
    EXPECT_EQ(platform::DataFolder::Resolve(c.overrideFolder, error), c.expected)
        << c.overrideFolder << " / " << (c.xdg ? c.xdg : "(unset)");
    EXPECT_EQ(error, "");
  }
}

}  // namespace
