#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace qr {

namespace {
// The signal a second copy sends to the holder.
constexpr int kBringBackSignal = SIGUSR1;

volatile std::sig_atomic_t bringBackAsked = 0;

extern "C" void OnBringBackSignal(int) { bringBackAsked = 1; }

// Installed before the file names this process: a request that came before
// the handler would end the game (the signal's default action).
void ListenForBringBack() {
    struct sigaction action {};
    action.sa_handler = OnBringBackSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(kBringBackSignal, &action, nullptr);
}

void WriteHolder(int fd) {
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0) return;
    if (pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) (void)ftruncate(fd, 0);
}

// The process the file names; 0 when it names none.
pid_t ReadHolder(const std::filesystem::path& lockFile) {
    const int fd = open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[32] = {};
    const ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    if (got <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    if (end == text || (*end != '\n' && *end != '\0') || pid <= 1) return 0;
    return static_cast<pid_t>(pid);
}

// Whether the process has the lock file open: a file left behind by a copy of
// the game that has ended may name a process that is no game at all.
bool HasFileOpen(pid_t pid, const std::filesystem::path& lockFile) {
    std::error_code ec;
    const auto wanted = std::filesystem::canonical(lockFile, ec);
    if (ec) return false;
    const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& entry : std::filesystem::directory_iterator(fds, ec)) {
        std::error_code linkError;
        if (std::filesystem::read_symlink(entry.path(), linkError) == wanted) return true;
    }
    return false;
}
}  // namespace

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) close(fd_);
}

bool InstanceLock::Acquire(const std::filesystem::path& lockFile) {
    if (fd_ >= 0) return true;
    std::error_code ec;
    std::filesystem::create_directories(lockFile.parent_path(), ec);
    const int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;  // no lock to be had: better to run than to refuse
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    fd_ = fd;
    ListenForBringBack();
    WriteHolder(fd_);
    return true;
}

bool InstanceLock::AskHolderToComeBack(const std::filesystem::path& lockFile) {
    const pid_t holder = ReadHolder(lockFile);
    return holder > 1 && HasFileOpen(holder, lockFile) && kill(holder, kBringBackSignal) == 0;
}

bool BringBackRequested() {
    if (!bringBackAsked) return false;
    bringBackAsked = 0;
    return true;
}

}  // namespace qr
