#pragma once
#include <filesystem>

namespace qr {

// The lock file's name in the folder the game writes to.
inline constexpr const char* kInstanceLockFile = "quellrun.lock";

// One copy of the game at a time: a lock on a file in the folder the game
// writes to, held until the lock object goes. It is taken before anything of
// the window or the sound starts, so a second copy ends without opening either.
class InstanceLock {
public:
    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // False when another copy holds the lock. When no lock file can be made
    // at all the game runs rather than refuse to start.
    bool Acquire(const std::filesystem::path& lockFile);

private:
    int fd_ = -1;
};

}  // namespace qr
