// Files written so that a kill or a power cut leaves either their old content or the new one.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Writes `text` to a fresh temporary file beside `file` with `mode`, syncs it, renames it
// over `file` and syncs the folder. Returns an empty text, or why nothing was written.
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view text,
                                mode_t mode);

// Syncs a folder, so that the files created, renamed or removed in it stay so after a crash.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace platform
