#pragma once
// What a folder holds, to show that a run wrote nothing there.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace qr::test {

// Every path under root with its kind, size and time: equal snapshots mean
// nothing was written, added or removed.
using FolderSnapshot = std::map<std::string, std::tuple<bool, uintmax_t, std::filesystem::file_time_type>>;

inline FolderSnapshot TakeSnapshot(const std::filesystem::path& root) {
    FolderSnapshot snapshot;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const bool folder = entry.is_directory();
        snapshot[std::filesystem::relative(entry.path(), root).string()] = {
            folder, folder ? 0 : entry.file_size(), entry.last_write_time()};
    }
    return snapshot;
}

}  // namespace qr::test
