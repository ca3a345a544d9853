/*
 * Runs CurlHttp's picture downloads against an HTTP server inside the test process. The fixture
 * sets up one route per kind of answer, binds a free port and serves on a thread of its own. A
 * test starts a download and then pumps the dispatcher until the returned task has ended. The
 * client gets small limits, so the large, slow and huge-picture routes run into them quickly. One
 * test does without the server and counts the threads of the process instead.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <stb/stb_image_write.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/services/embedded/CurlHttp.h"
#include "support/PngBytes.h"
#include "support/ServicesTestSupport.h"

namespace services {
namespace {

using test_support::Await;

// A 3×2 picture with a distinct colour in every pixel, as PNG.
std::vector<std::uint8_t> Pixels() {
    std::vector<std::uint8_t> rgba;
    // Pixel i is (40i, 255 - 40i, 7, 255): i = 0 gives red 0 and green 255, i = 5 gives 200 and
    // 55. No value leaves the byte range, and a swapped pixel or channel shows up in a comparison.
    for (int i = 0; i < 6; ++i) {
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(40 * i), static_cast<std::uint8_t>(255 - 40 * i), 7, 255});
    }
    return rgba;
}

std::string Png(int width, int height, const std::vector<std::uint8_t>& rgba) {
    return test_support::PngBytes(width, height, rgba);
}

// The start of a PNG that claims to be 5000×5000 pixels: enough for a decoder to read the size.
std::string PngHeaderOfAHugePicture() {
    std::string header("\x89PNG\r\n\x1a\n", 8);
    // The lengths are given explicitly because a string made from the bare literal would end at
    // its first zero byte.
    header += std::string("\0\0\0\x0d", 4) + "IHDR";
    // 0x1388 is 5000, big-endian, for the width and then the height; 8 and 6 stand for eight bits
    // per channel and RGBA. Four zero bytes fill the place of the checksum.
    header += std::string("\0\0\x13\x88\0\0\x13\x88\x08\x06\0\0\0", 13) + std::string(4, '\0');
    return header;
}

// A port on 127.0.0.1 where nothing listens.
int ClosedPort() {
    // The zeroed address asks for port 0, so the kernel picks a free one and getsockname reads it
    // back. The socket never listens and is closed before the return, so a connection to the port
    // finds no server.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class CurlHttpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server.Get("/pic.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(Png(3, 2, Pixels()), "image/png");
        });
        server.Get("/text", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("hello", "text/plain");
        });
        // 5 MiB against a limit of 4 MiB. The answer announces its length in a header, so the size
        // is known before the body arrives.
        server.Get("/big", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(5 * 1024 * 1024, 'x'), "image/png");
        });
        // The same excess without an announced length: the client can notice it only by counting
        // the bytes as they come.
        server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& r) {
            r.set_chunked_content_provider("image/png", [](std::size_t offset, httplib::DataSink& sink) {
                // The offset is the number of bytes sent so far, so the body ends after 96 chunks
                // of 64 KiB, which is 6 MiB.
                if (offset >= 6u * 1024 * 1024) {
                    sink.done();
                    return true;
                }
                std::string chunk(64 * 1024, 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server.Get("/huge-dimensions", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(PngHeaderOfAHugePicture(), "image/png");
        });
        // Holds its answer back for up to 300 × 10 ms = 3 s, far beyond the client's 500 ms. It
        // looks at the flag on each turn, so the end of a test need not wait out the full time.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
            for (int i = 0; i < 300 && !stopping; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            r.set_content(Png(3, 2, Pixels()), "image/png");
        });
        // The first address is plain http and passes, so only a check of the redirect's target can
        // refuse this one.
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& r) {
            r.set_redirect("file:///etc/passwd");
        });
        server.Get("/to-pic",
                   [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/pic.png"); });
        server.set_keep_alive_max_count(1);  // no idle connection holds up the server's stop
        // A /slow request occupies its pool thread while it waits, so other requests need free
        // threads beside it.
        server.new_task_queue = [] { return new httplib::ThreadPool(32); };
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serving = std::thread([this] { server.listen_after_bind(); });  // the socket listens from the bind on
    }
    // The flag goes first so that a waiting /slow handler can return; then stop ends the accept
    // loop, and the join must come before the thread object is destroyed.
    void TearDown() override {
        stopping = true;
        server.stop();
        serving.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    Task<Picture> Download(const std::string& url) { return Await(*dispatcher, http->DownloadPicture(url)); }
    // Gives the first inner error's text. A download that succeeds has no exception to read, so it
    // yields a marker that matches none of the expected texts and fails the caller's check.
    std::string FailureText(const std::string& url) {
        Task<Picture> task = Download(url);
        if (!task.IsFaulted()) return "(did not fail)";
        return task.Exception()->inner.at(0).message;
    }

    httplib::Server server;
    int port = 0;
    std::thread serving;
    std::atomic<bool> stopping{false};
    // Must stay above http, whose initialiser uses it; members are made in this order and
    // destroyed in reverse.
    std::shared_ptr<Dispatcher> dispatcher = std::make_shared<Dispatcher>();
    std::unique_ptr<CurlHttp> http = std::make_unique<CurlHttp>(
        dispatcher, CurlHttp::Limits{4 * 1024 * 1024, std::chrono::milliseconds(500), 4096});
};

// On Linux this directory has one entry for each thread of the process.
std::size_t Threads() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

TEST(CurlHttpStart, NoThreadRunsBeforeTheFirstDownload) {
    auto dispatcher = std::make_shared<Dispatcher>();
    // Counted after the dispatcher is made, so that a thread of its own would not be charged to
    // CurlHttp.
    const std::size_t before = Threads();
    {
        CurlHttp http(dispatcher);
        EXPECT_EQ(Threads(), before) << "made and gone without a download";
    }
    CurlHttp http(dispatcher, CurlHttp::Limits{1024, std::chrono::milliseconds(500), 16});
    Task<Picture> refused = Await(*dispatcher, http.DownloadPicture("ftp://127.0.0.1/pic.png"));
    EXPECT_TRUE(refused.IsFaulted());
    EXPECT_EQ(Threads(), before) << "a refused address starts nothing";
    // The address is allowed, so a transfer is really tried. It fails, yet its thread is still
    // there afterwards.
    Task<Picture> failed =
        Await(*dispatcher, http.DownloadPicture("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_EQ(Threads(), before + 1) << "the download thread";
}

TEST_F(CurlHttpTest, DownloadsAndDecodesAPicture) {
    Task<Picture> task = Download(Url("/pic.png"));
    ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.Exception()->ToString();
    EXPECT_EQ(task.Result().width, 3);
    EXPECT_EQ(task.Result().height, 2);
    // PNG loses nothing, so all 3 × 2 × 4 = 24 bytes must come back unchanged.
    EXPECT_EQ(task.Result().rgba, Pixels());
    Task<Picture> redirected = Download(Url("/to-pic"));
    ASSERT_TRUE(redirected.IsCompletedSuccessfully());
    EXPECT_EQ(redirected.Result().rgba, Pixels());
}

TEST_F(CurlHttpTest, ManyDownloadsRunSideBySide) {
    std::vector<Task<Picture>> tasks;
    // Started first, so a client working through its downloads in turn would have to finish this
    // one before the last quick one.
    tasks.push_back(http->DownloadPicture(Url("/slow")));
    // The test server's listen backlog is 5: more connections at once would wait for its accept loop.
    for (int i = 0; i < 4; ++i) tasks.push_back(http->DownloadPicture(Url("/pic.png")));
    test_support::PumpUntil(dispatcher->MainThread(), [&] { return tasks.back().IsCompleted(); });
    EXPECT_FALSE(tasks.front().IsCompleted()) << "a slow download holds up no other";
    ASSERT_TRUE(test_support::Settle(*dispatcher));
    // Starts at 1 because the slow download is expected to run into its time limit.
    for (std::size_t i = 1; i < tasks.size(); ++i) {
        EXPECT_TRUE(tasks[i].IsCompletedSuccessfully()) << i << ": " << tasks[i].Exception()->ToString();
    }
}

TEST_F(CurlHttpTest, EveryFailureIsAFaultWithAClearText) {
    struct Case {
        std::string url;
        std::string says;
    };
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/pic.png";
    const Case cases[] = {
        {"file:///etc/passwd", "only http and https addresses are allowed"},
        {"ftp://127.0.0.1/pic.png", "only http and https addresses are allowed"},
        {"/pic.png", "only http and https addresses are allowed"},
        {Url("/to-file"), "an address other than http or https"},
        {closed, "127.0.0.1"},
        {Url("/missing"), "HTTP status 404"},
        {Url("/text"), "not a picture"},
        {Url("/big"), "larger than 4194304 bytes"},
        {Url("/big-chunked"), "larger than 4194304 bytes"},
        {Url("/huge-dimensions"), "5000x5000 pixels"},
        {Url("/slow"), "no complete answer within 500 ms"},
    };
    for (const Case& c : cases) {
        std::string text = FailureText(c.url);
        EXPECT_NE(text.find(c.says), std::string::npos) << c.url << ": " << text;
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for a prefix.
        EXPECT_EQ(text.rfind("Download of ", 0), 0u) << text;
    }
    EXPECT_EQ(Download(Url("/missing")).Exception()->inner.at(0).code, 404);
    // The newline and the escape byte each become one question mark, while the printable "[31m"
    // stays as it is.
    std::string hostile = FailureText("http://x/\n\x1b[31m");
    EXPECT_EQ(hostile.find_first_of("\n\x1b"), std::string::npos)
        << "an address's control characters reach no log line";
    EXPECT_NE(hostile.find("http://x/??[31m"), std::string::npos) << hostile;
}

TEST_F(CurlHttpTest, ShuttingDownCancelsDownloadsInFlight) {
    Task<Picture> task = http->DownloadPicture(Url("/slow"));
    // Gives the request time to reach the server, where it stays unanswered for much longer than
    // this.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    http.reset();
    // Nothing is pumped after the reset, so destroying the client must itself have cancelled the
    // task.
    EXPECT_TRUE(task.IsCanceled());
}

}  // namespace
}  // namespace services
