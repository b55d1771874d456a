#include "platform/InstanceLock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "support/TempDir.h"

namespace qr {
namespace {

TEST(InstanceLock, OneHolderAtATimeUntilItGoes) {
    test::TempDir dir;
    const auto file = dir.Path() / "sub" / kInstanceLockFile;
    auto first = std::make_unique<InstanceLock>();
    ASSERT_TRUE(first->Acquire(file));
    InstanceLock second;
    EXPECT_FALSE(second.Acquire(file));
    first.reset();
    EXPECT_TRUE(second.Acquire(file));
}

// The holder is named in the file; a second copy's request reaches it once.
TEST(InstanceLock, ASecondCopyAsksTheHolderToComeBack) {
    test::TempDir dir;
    const auto file = dir.Path() / kInstanceLockFile;
    InstanceLock running;
    ASSERT_TRUE(running.Acquire(file));
    BringBackRequested();  // nothing left over from before
    EXPECT_TRUE(InstanceLock::AskHolderToComeBack(file));
    EXPECT_TRUE(BringBackRequested());
    EXPECT_FALSE(BringBackRequested());
}

// A file left behind may name a process that is no game: it is never signalled.
TEST(InstanceLock, AProcessThatDoesNotHoldTheFileIsNeverAsked) {
    test::TempDir dir;
    const auto file = dir.Path() / kInstanceLockFile;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t stranger = fork();
    ASSERT_GE(stranger, 0);
    if (stranger == 0) {
        // A request would end it, as it ends any program that does not expect one.
        signal(SIGUSR1, SIG_DFL);
        (void)!write(ready[1], "r", 1);
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
    std::ofstream(file) << stranger << "\n";
    EXPECT_FALSE(InstanceLock::AskHolderToComeBack(file));
    std::ofstream(file) << "not a process\n";
    EXPECT_FALSE(InstanceLock::AskHolderToComeBack(file));
    kill(stranger, SIGKILL);
    int status = 0;
    waitpid(stranger, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the stranger was signalled by the game";
}

}  // namespace
}  // namespace qr
