// Secret stores: owner-only files on disk, and the in-memory twin.
#include "platform/secret_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/log.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::FileSecretStore;
using platform::MemorySecretStore;
using testing_support::TempFolder;

// Checks how secrets are kept: as one file per name in a private folder, or in memory behind the
// same calls. The disk tests compare both the values read back and the permission bits, which this
// helper reads with stat. They also cover what the store refuses, such as symlinks and names that
// are not plain file names, and that neither log lines nor error texts reveal a value.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  // The mask keeps the nine permission bits and drops the file type, so folders and files compare
  // with plain octal modes.
  return info.st_mode & 0777;
}

TEST(FileSecretStore, KeepsValuesInOwnerOnlyFilesAcrossInstances) {
  TempFolder folder;
  const fs::path secrets = folder.Path() / "secrets";
  {
    FileSecretStore store(secrets);
    EXPECT_EQ(store.Get("WXUserInfo"), std::nullopt);
    store.Set("WXUserInfo", "{\"access_token\":\"old\"}");
    // The explicit length keeps the NUL inside the text, where a plain literal would be cut. The
    // 23 bytes are 22 characters and the literal's own closing NUL, which is stored as well.
    store.Set("WXUserInfo", std::string("{\"access_token\":\"t\0k\"}", 23));
  }
  FileSecretStore store(secrets);
  EXPECT_EQ(store.Get("WXUserInfo"), std::string("{\"access_token\":\"t\0k\"}", 23));
  EXPECT_EQ(ModeOf(secrets), 0700u);
  EXPECT_EQ(ModeOf(secrets / "WXUserInfo"), 0600u);
  // Replacing a value leaves no temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(secrets), fs::directory_iterator()), 1);

  store.Erase("WXUserInfo");
  // Erasing a name that is already gone is not an error.
  store.Erase("WXUserInfo");
  EXPECT_EQ(store.Get("WXUserInfo"), std::nullopt);
}

TEST(FileSecretStore, NarrowsAWidenedFileAndIgnoresSymlinks) {
  TempFolder folder;
  FileSecretStore store(folder.Path());
  store.Set("token", "abc");
  chmod((folder.Path() / "token").c_str(), 0644);
  // The read comes before the mode check because Get is what narrows 0644 back to 0600.
  EXPECT_EQ(store.Get("token"), "abc");
  EXPECT_EQ(ModeOf(folder.Path() / "token"), 0600u);

  std::ofstream(folder.Path() / "elsewhere") << "not a secret";
  fs::create_symlink(folder.Path() / "elsewhere", folder.Path() / "linked");
  std::string logged;
  platform::Log::SetSink([&](platform::LogLevel, std::string_view line) { logged += line; });
  EXPECT_EQ(store.Get("linked"), std::nullopt);
  // The sink writes to a local string, so it must be removed before that string goes away.
  platform::Log::SetSink({});
  EXPECT_NE(logged.find("linked"), std::string::npos);
  EXPECT_EQ(logged.find("not a secret"), std::string::npos);
}

TEST(SecretStore, RejectsNamesThatCouldLeaveTheFolder) {
  TempFolder folder;
  FileSecretStore file(folder.Path());
  MemorySecretStore memory;
  const std::string names[] = {"",        "../escape",          "a/b",
                               ".hidden", std::string(65, 'a'), std::string("nul\0x", 5)};
  // Both stores must refuse the same names, so code tested in memory does not fail later on disk.
  // The length limit lies between 64, accepted below, and 65.
  for (const std::string& name : names) {
    EXPECT_THROW(file.Set(name, "v"), std::invalid_argument) << name;
    EXPECT_THROW((void)file.Get(name), std::invalid_argument) << name;
    EXPECT_THROW(memory.Set(name, "v"), std::invalid_argument) << name;
  }
  EXPECT_NO_THROW(file.Set(std::string(64, 'a'), "v"));
  EXPECT_FALSE(fs::exists(folder.Path().parent_path() / "escape"));
}

TEST(FileSecretStore, UnwritableFolderRaisesWithoutTheValue) {
  TempFolder folder;
  std::ofstream(folder.Path() / "plain") << "x";
  // The parent is a plain file, so the folder cannot be created. The constructor stands outside
  // the try block: the error is expected from Set.
  FileSecretStore store(folder.Path() / "plain" / "secrets");
  try {
    store.Set("token", "s3cr3t-value");
    FAIL() << "no error";
  } catch (const platform::SecretStoreError& error) {
    // Error texts tend to end up in logs, so this one must not quote the value.
    EXPECT_EQ(std::string(error.what()).find("s3cr3t-value"), std::string::npos);
  }
}

TEST(MemorySecretStore, SetGetErase) {
  MemorySecretStore store;
  store.Set("a", "1");
  EXPECT_EQ(store.Get("a"), "1");
  store.Erase("a");
  EXPECT_EQ(store.Get("a"), std::nullopt);
}

}  // namespace
