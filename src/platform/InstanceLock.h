#pragma once
#include <filesystem>

namespace qr {

// The lock file's name in the folder the game writes to.
inline constexpr const char* kInstanceLockFile = "quellrun.lock";

// One copy of the game at a time: a lock on a file in the folder the game
// writes to, held until the lock object goes. It is taken before anything of
// the window or the sound starts, so a second copy ends without opening either.
// The file names the process that holds it, so that a second copy can ask the
// running one to show its window again (BringBackRequested).
class InstanceLock {
public:
    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // False when another copy holds the lock. When no lock file can be made
    // at all the game runs rather than refuse to start.
    bool Acquire(const std::filesystem::path& lockFile);

    // Asks the copy that holds the lock to bring its window back; false when
    // the file names no process that could be asked.
    static bool AskHolderToComeBack(const std::filesystem::path& lockFile);

private:
    int fd_ = -1;
};

// True once after another copy has asked this one, the lock's holder, to
// bring its window back.
bool BringBackRequested();

}  // namespace qr
