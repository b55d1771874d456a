/*
 * Writes a file so that the old contents stay until the new ones are complete, and reads a file
 * whole up to a byte limit. The write goes to a ".tmp" file beside the target, which is flushed,
 * synced, closed and renamed over the target, then the folder is synced. A read takes the size
 * reported by the filesystem in one call and then keeps reading chunks in case the file grew
 * meanwhile.
 */
#include "util/Files.h"

#include <fcntl.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace qr::files {

bool WriteAtomic(const std::filesystem::path& path, std::string_view data) {
    std::error_code ec;
    // A failure to create the folder is not reported here. It shows up as fopen failing.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".tmp";
    FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), out) == data.size();
    // Every step runs even after an earlier one failed, so the file is always closed. ok stays
    // false once any step fails.
    ok = (std::fflush(out) == 0) && ok;
    ok = (fsync(fileno(out)) == 0) && ok;
    ok = (std::fclose(out) == 0) && ok;
    if (ok) {
        std::filesystem::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        // A failed write leaves no ".tmp" file behind.
        std::filesystem::remove(temp, ec);
        return false;
    }
    // The rename itself reaches the disk with its folder.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // A failure to open or sync the folder does not change the result.
    if (const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

bool ReadInto(const std::filesystem::path& path, std::string& text, size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // One read of the size the folder gives, then whatever the file grew by
    // meanwhile: a picture is read without the copies of a growing buffer.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A size known to exceed the limit is refused before any read. When the size is unknown, the
    // buffer starts empty and the chunk loop reads the whole file.
    if (!ec && size > limit) return false;
    text.resize(ec ? 0 : size);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Shrinks to what actually arrived, in case the file got shorter after its size was taken.
    text.resize(static_cast<size_t>(in.gcount()));
    char chunk[1 << 16];
    // Example: with a limit of 100, a file reported at 80 bytes that has grown to 120 gives 80
    // bytes, then a 40-byte chunk, and 120 > 100 returns false.
    while (in && in.read(chunk, sizeof chunk).gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (text.size() > limit) return false;
    }
    // Reaching the end sets eof and fail, which is the normal finish. Only bad() counts as a read
    // error.
    return !in.bad();
}

std::optional<std::string> ReadAll(const std::filesystem::path& path, size_t limit) {
    std::string text;
    if (!ReadInto(path, text, limit)) return std::nullopt;
    return text;
}

}  // namespace qr::files
