// The journal of changes the save file could not take before the game closed: written
// atomically beside the save, applied and removed at the next start.
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/durable_file.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/sqlite_settings_store.h"

namespace platform {
namespace {

// Owner-only like the save itself, because the journal carries the same setting values as plain
// text.
constexpr mode_t kJournalMode = 0600;

}  // namespace

// The suffix is appended to the whole file name, so "a.db" gives "a.db.unsaved.json". It must stay
// equal to the entry in kCompanions, or MoveAside would leave the journal behind for a fresh save.
std::filesystem::path SqliteSettingsStore::JournalPath() const {
  return std::filesystem::path(file_.string() + ".unsaved.json");
}

// The destructor calls this after its last flush failed on a writable save. Changes taken from an
// earlier journal and still unwritten are among the held ones, so replacing that journal keeps
// them.
void SqliteSettingsStore::WriteJournal() const {
  const Changes& held = Held();
  Json changes = Json::array();
  for (const Change& change : held.List()) {
    Json entry = {{"key", change.key}};
    if (!change.value) {
      entry["delete"] = true;
    } else if (const int* number = std::get_if<int>(&*change.value)) {
      entry["int"] = *number;
    } else if (const float* real = std::get_if<float>(&*change.value)) {
      // JSON has no NaN: null stands for it.
      entry["float"] = std::isnan(*real) ? Json(nullptr) : Json(*real);
    } else {
      entry["string"] = std::get<std::string>(*change.value);
    }
    changes.push_back(std::move(entry));
  }
  // clearAll is stored apart from the list because it comes before every listed change.
  const std::string text = Json{{"clearAll", held.clearAll}, {"changes", changes}}.dump();
  const std::filesystem::path journal = JournalPath();
  if (const std::string failure = WriteFileAtomically(journal, text, kJournalMode);
      !failure.empty()) {
    Log::Error("settings: cannot keep the " + std::to_string(held.List().size()) +
               " unsaved changes in '" + journal.string() + "': " + failure);
    return;
  }
  Log::Error("settings: " + std::to_string(held.List().size()) + " unsaved changes kept in '" +
             journal.string() + "' for the next start");
}

void SqliteSettingsStore::ApplyJournal() {
  const std::filesystem::path journal = JournalPath();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(journal, ec)) return;
  Json root;
  try {
    std::ifstream in(journal, std::ios::binary);
    root = Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    // A missing "changes" yields a null value here, so it is rejected just like one that is not an
    // array.
    if (!root.is_object() || !root.value("changes", Json()).is_array()) {
      throw std::runtime_error("not a journal");
    }
  } catch (const std::exception&) {
    // Kept for a person to look at, never applied half.
    const std::filesystem::path aside(journal.string() + ".broken");
    std::filesystem::rename(journal, aside, ec);
    Log::Error("settings: the journal '" + journal.string() + "' does not read; kept as '" +
               aside.string() + "'");
    return;
  }
  {
    // The inner scope ends the batch, and with it the commit, before HasUnsavedChanges is asked
    // below.
    Batch batch(*this);
    // Must precede the loop: run later, it would delete the keys the entries have just set.
    if (root.value("clearAll", false)) DeleteAll();
    for (const Json& entry : root["changes"]) {
      if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) continue;
      const std::string key = entry["key"].get<std::string>();
      if (entry.contains("delete")) {
        DeleteKey(key);
      } else if (entry.contains("int") && entry["int"].is_number_integer()) {
        SetInt(key, entry["int"].get<int>());
      } else if (entry.contains("float")) {
        // Reverses WriteJournal: the null written for a NaN is not a number and becomes NaN again.
        SetFloat(key, entry["float"].is_number() ? entry["float"].get<float>()
                                                 : std::numeric_limits<float>::quiet_NaN());
      } else if (entry.contains("string") && entry["string"].is_string()) {
        SetString(key, entry["string"].get<std::string>());
      }
    }
    Log::Error("settings: applying " + std::to_string(root["changes"].size()) +
               " changes kept when the game last closed");
    // Set before the batch ends, so that the Commit which writes these changes, now or on a later
    // try, also removes the journal.
    journalHeld_ = true;
  }
  // Written with the batch: the journal has done its work. Otherwise it stays until the held
  // changes are written.
  if (!HasUnsavedChanges()) RemoveJournal();
}

// Call only once the changes are committed. A second call does no harm, as removing an absent file
// is no error. Without the folder sync a power loss could bring the journal back, and the next
// start would apply its old values over newer ones.
void SqliteSettingsStore::RemoveJournal() const {
  std::error_code ec;
  std::filesystem::remove(JournalPath(), ec);
  SyncFolder(JournalPath().parent_path());
}

}  // namespace platform
