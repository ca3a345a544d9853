// The data file under a writer that is killed at random moments, and under two writer processes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <limits>
#include <random>
#include <thread>

#include "platform/services/embedded/EmbeddedDatabase.h"
#include "support/ServicesTestSupport.h"
#include "support/StoredTree.h"

namespace services {
namespace {

using test_support::StoredTree;
using test_support::TempDir;

// Waits for a task without a main-thread queue: completion itself needs no pump.
template <class T>
void Spin(const Task<T>& task) {
    while (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::microseconds(50));
}

// The bulk makes each write take longer, so a kill is more likely to land inside one. The number
// at the end ties the padding to its counter: Padding(7) ends in 7.
std::string Padding(long n) { return std::string(200000, 'x') + std::to_string(n); }

// The child: writes the tree with counter base+1, base+2, ... forever, reporting each finished write.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dir, long base, int reportFd) {
    // Every way out is _exit, so the forked child never returns into the test runner. Status 2
    // means a failed write, 3 a failed report and 4 an exception.
    try {
        engine::Log log;
        auto dispatcher = std::make_shared<Dispatcher>();
        EmbeddedDatabase db(dispatcher, dir, log);
        for (long n = base + 1;; ++n) {
            Task<void> write =
                db.GetReference("state").SetValueAsync(Json{{"n", n}, {"padding", Padding(n)}});
            // Reporting only after completion means that a reported counter is a finished write
            // and that at most one later write can be unreported. The checks in the parent rest on
            // this.
            Spin(write);
            if (!write.IsCompletedSuccessfully()) _exit(2);
            if (::write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
        }
    } catch (...) {
        _exit(4);
    }
}

// Waits for `count` reports of the child; the last counter, or 0 when it reported none.
long ReadReports(int readFd, int count) {
    long last = 0, n = 0;
    // A read returns 0 once the pipe is empty and every write end is closed, so a very large count
    // drains whatever a dead child left behind. A count of 0 returns at once.
    for (int i = 0; i < count && ::read(readFd, &n, sizeof n) == sizeof n; ++i) last = n;
    return last;
}

// How long one write of the tree takes here (sanitizers and slow disks make it much longer).
std::chrono::microseconds TimeOfOneWrite() {
    TempDir dir;
    engine::Log log;
    auto dispatcher = std::make_shared<Dispatcher>();
    EmbeddedDatabase db(dispatcher, dir.path(), log);
    auto start = std::chrono::steady_clock::now();
    // Uses the same amount of data as the child's writes and averages three of them.
    for (long n = 1; n <= 3; ++n)
        Spin(db.GetReference("state").SetValueAsync(Json{{"n", n}, {"padding", Padding(n)}}));
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) /
           3;
}

TEST(DatabaseCrash, KilledWriterLeavesTheTreeBeforeOrAfterItsLastWrite) {
    // Measured before any fork, while this process still has no other thread: the child forks from it.
    const long writeMicros = std::max<long>(1000, TimeOfOneWrite().count());
    TempDir dir;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> reportsToWaitFor(0, 2);
    // Up to two write times, so the kill can fall before, during or after a write: at 3 ms per
    // write the delay is 0 to 6 ms.
    std::uniform_int_distribution<long> delayMicros(0, 2 * writeMicros);
    // The counter found in the file after the previous round, 0 as long as no tree has been
    // stored.
    long inFile = 0;
    int roundsWithWrites = 0;
    for (int round = 1; round <= 50; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        // Round 3 counts 3000001, 3000002 and so on, so a counter also tells which round wrote it.
        long base = round * 1000000L;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            WriteUntilKilled(dir.path(), base, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // The parent has closed its own write end by now; otherwise the draining read further down
        // would never see the end of the pipe.
        long reported = ReadReports(pipeFds[0], reportsToWaitFor(random));
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with status " << WEXITSTATUS(status);
        // Picks up the reports sent between the first read and the kill. When there are none this
        // read gives 0, and the maximum keeps the earlier value.
        reported = std::max(reported, ReadReports(pipeFds[0], std::numeric_limits<int>::max()));
        ::close(pipeFds[0]);

        Json tree = StoredTree(dir.path());
        ASSERT_FALSE(tree.is_string()) << "round " << round << ": the data file cannot be read";
        // An absent tree is acceptable only while no earlier round stored one and this child
        // reported no write.
        if (!tree.contains("state")) {
            ASSERT_EQ(inFile, 0) << "the tree vanished in round " << round;
            ASSERT_EQ(reported, 0);
            continue;
        }
        long n = tree["state"]["n"].get<long>();
        EXPECT_EQ(tree["state"]["padding"], Padding(n))
            << "round " << round << ": a tree mixed from two writes";
        if (reported > 0) {
            // The next write may have landed before its report was sent: after a report of 3000002
            // the file may hold 3000002 or 3000003.
            EXPECT_TRUE(n == reported || n == reported + 1)
                << "round " << round << ": " << n << " after " << reported;
            ++roundsWithWrites;
        } else {
            // Without a report, either nothing landed and the previous tree is still there, or the
            // first write landed unreported.
            EXPECT_TRUE(n == inFile || n == base + 1)
                << "round " << round << ": " << n << " after " << inFile;
        }
        inFile = n;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    }
    EXPECT_GT(roundsWithWrites, 0) << "no round got as far as a finished write";
}

TEST(DatabaseCrash, TwoProcessesWritingOneDataDirectoryLoseNothing) {
    TempDir dir;
    constexpr int kWrites = 100;
    // Called after the fork, so each process builds its own database, dispatcher and log, and the
    // two meet only in the directory.
    auto writeAll = [&](const std::string& prefix) {
        engine::Log log;
        auto dispatcher = std::make_shared<Dispatcher>();
        EmbeddedDatabase db(dispatcher, dir.path(), log);
        std::vector<Task<void>> writes;
        // All writes are issued before the first wait, so the writes of the two processes can
        // overlap.
        for (int i = 0; i < kWrites; ++i) {
            writes.push_back(db.GetReference(prefix + "/" + std::to_string(i)).SetValueAsync(i));
        }
        bool ok = true;
        for (const Task<void>& write : writes) {
            Spin(write);
            // The flag is still true only at the first failure, so just that one is printed.
            if (!write.IsCompletedSuccessfully() && ok)
                std::cerr << prefix << ": " << write.Exception()->ToString() << "\n";
            ok = ok && write.IsCompletedSuccessfully();
        }
        return ok;
    };
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit runs no destructors, so the child's copy of the directory object does not act on a
    // directory that the parent still uses.
    if (child == 0) _exit(writeAll("child") ? 0 : 1);
    bool parentOk = writeAll("parent");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(parentOk);

    Json tree = StoredTree(dir.path());
    // Each process writes keys 0 to 99 under its own prefix, so none replaces another and a lower
    // count means a lost write.
    EXPECT_EQ(tree["child"].size(), static_cast<std::size_t>(kWrites));
    EXPECT_EQ(tree["parent"].size(), static_cast<std::size_t>(kWrites));
}

}  // namespace
}  // namespace services
