/*
 * Gives each test its own folder under the system's temporary folder, named from two random
 * numbers. The folder is made on construction and removed with all its contents on destruction.
 * Copying is barred, so only one object removes it.
 */
#pragma once
#include <filesystem>
#include <random>
#include <string>

namespace qr::test {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("quellrun-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace qr::test
