// scripts/capture-split.sh: a short range that crosses a section start,
// cut into three pieces rendered by separate processes (here, and through
// ssh on a loopback sshd the test starts), gives the decoded frames and
// sound of one plx_karvel --capture; a piece that keeps failing is tried
// twice and named, and no output is left behind.
#include "support/demo_assets.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <filesystem>
#include <netinet/in.h>
#include <pwd.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Empty display variables keep the child processes off the desktop of whoever runs the tests.
const std::vector<std::string> no_display = {"DISPLAY=", "WAYLAND_DISPLAY=", "KARVEL_UNATTENDED=yes"};
const std::string split_script = std::string(KARVEL_SOURCE_DIR) + "/scripts/capture-split.sh";

// 22.5 s to 25 s crosses the start of section 1 at 24 s: with one process
// at a time the pieces are frames 0-21, 22-44 and 45-74.
const std::vector<std::string> split_range = {"--from", "22.5", "--length", "2.5", "--fps", "30", "--size", "96x72"};

// Appends the shared range, so the split run and the single capture it is compared with cannot
// drift apart.
std::vector<std::string> with_range(std::vector<std::string> words)
{
    words.insert(words.end(), split_range.begin(), split_range.end());
    return words;
}

// The checksum of every decoded frame of a stream ("0:v", "0:a").
std::string frame_checksums(const std::string& file, const char* stream)
{
    // Comparing decoded frames ignores differences in how the two files are packed. The exit code
    // is not looked at here: a failed run shows as too few lines in the caller's counts.
    return run_process("/usr/bin/ffmpeg", {"-v", "error", "-i", file, "-map", stream, "-f", "framemd5", "-"}).out;
}

size_t count_lines_starting(const std::string& text, const std::string& start)
{
    size_t count = 0;
    // at stands on the first character of a line. For "a\nb" it takes 0 and 2.
    for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
        if (text.compare(at, start.size(), start) == 0) ++count;
        // The last line may lack a newline. Leaving here matters, since npos + 1 wraps to 0 and
        // the scan would start over for ever.
        if (text.find('\n', at) == std::string::npos) break;
    }
    return count;
}

bool leaves_work_behind(const TempDir& dir)
{
    // The script runs with dir as its working folder, so its leftovers are looked for there, by
    // the start of their name.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        if (entry.path().filename().string().rfind(".capture-split", 0) == 0) return true;
    return false;
}

struct SplitCapture : ::testing::Test {
    TempDir dir;
    void SetUp() override
    {
        // A missing tool skips the test instead of failing it; a skip in SetUp also keeps the test
        // body from running.
        for (const char* tool : {"/usr/bin/ffmpeg", "/usr/bin/parallel"})
            if (access(tool, X_OK) != 0) GTEST_SKIP() << "no " << tool;
        std::string error;
        ASSERT_TRUE(link_demo_assets(dir.path, &error)) << error;
    }

    // Runs bash in dir with words as its arguments, so the first word must be the script's path.
    // The extra environment entries come after the display settings.
    ProcessResult split(const std::vector<std::string>& words, const std::vector<std::string>& environment = {})
    {
        ProcessOptions options;
        options.directory = dir.path;
        options.environment = no_display;
        options.environment.insert(options.environment.end(), environment.begin(), environment.end());
        options.timeout_seconds = 400;
        return run_process("/bin/bash", words, options);
    }

    // Shared by the local and the ssh test: both must match one capture made here by a single
    // process. An ASSERT that fails leaves this function but not the calling test, which goes on
    // to its own checks.
    void expect_the_one_capture(const ProcessResult& run)
    {
        ASSERT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(count_lines_starting(run.err, "piece "), 3u) << run.err;
        EXPECT_FALSE(leaves_work_behind(dir));
        ProcessOptions options;
        options.directory = dir.path;
        options.environment = no_display;
        ProcessResult one = run_process(KARVEL_BIN, with_range({"--capture", "one.mp4"}), options);
        ASSERT_EQ(one.exit_code, 0) << one.err;
        std::string video = frame_checksums(dir.file("split.mp4"), "0:v");
        // 2.5 s at 30 frames a second is 75 frames. framemd5 starts each frame's line with the
        // stream number and a comma, and its header lines with #, so counting "0," counts frames.
        EXPECT_EQ(count_lines_starting(video, "0,"), 75u);
        // Compared inside EXPECT_TRUE so that a difference prints one short message rather than
        // two long checksum lists.
        EXPECT_TRUE(video == frame_checksums(dir.file("one.mp4"), "0:v")) << "the frames differ";
        std::string sound = frame_checksums(dir.file("split.mp4"), "0:a");
        // The lower bound keeps two empty lists from passing as equal sound. The mapped stream is
        // the sole one in the output, so sound lines start with "0," as well.
        EXPECT_GT(count_lines_starting(sound, "0,"), 100u);
        EXPECT_TRUE(sound == frame_checksums(dir.file("one.mp4"), "0:a")) << "the sound differs";
    }
};

TEST_F(SplitCapture, ThreePiecesGiveTheFramesAndSoundOfOneCapture)
{
    ProcessResult run = split(with_range({split_script, "split.mp4", "--jobs", "1", "--program", KARVEL_BIN,
                                          "--data", dir.path}));
    expect_the_one_capture(run);
    // Section 1 starts 1.5 s into the range, and 1.5 × 30 = 45, so the last piece begins exactly
    // at the section start and runs to frame 74.
    EXPECT_NE(run.err.find("piece 3 of 3 (frames 45 to 74, from 24 s): done"), std::string::npos) << run.err;
}

// The stand-in fails the piece that starts at 24 s and runs the others.
TEST_F(SplitCapture, APieceThatFailsTwiceIsNamedAndNothingIsWritten)
{
    // The spaces around $* let the pattern match whole words: "--from 24" is caught, "--from 24.5"
    // is not. Each caught run adds a line to tries, which is how the attempts are counted. exec
    // hands the other pieces' exit code straight to the script.
    dir.write("stand-in", "#!/bin/sh\n"
                          "case \" $* \" in *\" --from 24 \"*) echo tried >>\"" + dir.file("tries") + "\"\n"
                          "  echo 'out of luck' >&2; exit 3 ;; esac\n"
                          "exec '" + std::string(KARVEL_BIN) + "' \"$@\"\n");
    chmod(dir.file("stand-in").c_str(), 0755);
    ProcessResult run = split(with_range({split_script, "split.mp4", "--jobs", "1", "--program",
                                          dir.file("stand-in"), "--data", dir.path}));
    // The script answers with its own code 1, not the 3 of the failing piece.
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("piece 3 of 3 (frames 45 to 74, from 24 s) failed twice"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("out of luck"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("1 of 3 pieces failed twice; no video was made"), std::string::npos) << run.err;
    // A piece that succeeded must not be named as failed.
    EXPECT_EQ(run.err.find("piece 1 of 3 (frames 0 to 21, from 22.5 s) failed"), std::string::npos) << run.err;
    // Two lines mean one retry and no third attempt.
    EXPECT_EQ(dir.read("tries"), "tried\ntried\n");
    EXPECT_FALSE(dir.exists("split.mp4"));
    EXPECT_FALSE(leaves_work_behind(dir));
}

// One command line and a part of the error text it must produce. The words follow the script's
// path, and the program and data options are added behind them.
struct SplitRefusal {
    std::vector<std::string> words;
    const char* message;
};

TEST_F(SplitCapture, RefusesWhatItCannotCutOrReachSafely)
{
    dir.write("taken.mp4", std::string("keep me"));
    // ssh would read a login that begins with a dash as an option, and a shell would end the
    // command at the semicolon. If either got that far, a file named pwned would appear in dir,
    // which is checked after the loop.
    dir.write("option-host", "-oProxyCommand=touch pwned\n");
    dir.write("shell-host", "host;touch pwned\n");
    // A comment and a blank line: the file can be read but yields no login.
    dir.write("no-host", "# nothing\n\n");
    const std::vector<std::string> program = {"--program", KARVEL_BIN, "--data", dir.path};
    // The numbers sit just off what is allowed: 644 / 8 = 80.5, and 10.01 s × 30 = 300.3 falls
    // between two frames. 400 s lies past the end at 363 s.
    const SplitRefusal cases[] = {
        {{"taken.mp4", "--jobs", "2"}, "taken.mp4 exists already; it is never replaced"},
        {{"clip.mkv", "--jobs", "2"}, "the output must be an .mp4 file"},
        {{"clip.mp4", "--jobs", "0"}, "--jobs takes a number"},
        {{"clip.mp4", "--jobs", "2", "--size", "644x480"}, "multiples of 8"},
        {{"clip.mp4", "--jobs", "2", "--hosts", "option-host"}, "line 1: \"-oProxyCommand=touch pwned\" is no ssh login"},
        {{"clip.mp4", "--jobs", "2", "--hosts", "shell-host"}, "is no ssh login"},
        {{"clip.mp4", "--jobs", "2", "--hosts", "no-host"}, "names no machine"},
        {{"clip.mp4", "--jobs", "2", "--from", "10.01"}, "--from 10.01 does not lie on the frame grid of --fps 30"},
        {{"clip.mp4", "--jobs", "2", "--fps", "30;touch pwned"}, "bad value for --fps"},
        {{"clip.mp4", "--jobs", "2", "--from", "400"}, "after the demo's end at 363 s"},
    };
    for (const SplitRefusal& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> words = {split_script};
        words.insert(words.end(), c.words.begin(), c.words.end());
        words.insert(words.end(), program.begin(), program.end());
        ProcessResult run = split(words);
        EXPECT_NE(run.exit_code, 0);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Checked after all the cases, so one refusal that wrote something is enough to fail here.
    EXPECT_EQ(dir.read("taken.mp4"), "keep me");
    EXPECT_FALSE(dir.exists("clip.mp4"));
    EXPECT_FALSE(dir.exists("pwned"));
    EXPECT_FALSE(leaves_work_behind(dir));
}

// A port nobody listens on right now.
int free_port()
{
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // Stays 0 when bind or getsockname fails; start() takes 0 as "no port".
    int port = 0;
    // The zeroed address asks for port 0, which lets the system choose a free one; getsockname
    // then tells which it was.
    if (bind(s, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    // Closed before returning, since sshd has to bind the same port itself.
    close(s);
    return port;
}

// An sshd of its own on 127.0.0.1 that lets this user in with a key made
// in dir, and the ssh configuration that reaches it as "karvel-loop".
// Stopped when it goes out of scope.
struct LoopbackSshd {
    // Held by reference and read again in the destructor for the pid, so the folder must be
    // declared before this object and outlive it.
    const TempDir& dir;
    std::string problem;  // why it could not start, "" when it runs

    explicit LoopbackSshd(const TempDir& in) : dir(in) { problem = start(); }
    ~LoopbackSshd()
    {
        // Without a pid there is no daemon to stop, as when start() gave up early. stoi stops at
        // the newline behind the number.
        std::string pid = dir.read("sshd.pid");
        if (!pid.empty()) kill(std::stoi(pid), SIGTERM);
    }

    // Returns the first obstacle as text, or "" once a login has really worked. The order matters:
    // keys and port come first because both configurations name them, and the trial login comes
    // last.
    std::string start()
    {
        for (const char* tool : {"/usr/sbin/sshd", "/usr/bin/ssh", "/usr/bin/ssh-keygen"})
            if (access(tool, X_OK) != 0) return std::string("no ") + tool + " (Debian openssh-server, openssh-client)";
        // As root, sshd wants the folder its package's service makes at boot.
        if (geteuid() == 0 && access("/run/sshd", F_OK) != 0 && mkdir("/run/sshd", 0755) != 0)
            return "/run/sshd is missing and cannot be made";
        // host_key identifies the server and id the user; ssh-keygen puts the public half of each
        // beside it with .pub added.
        for (const char* key : {"host_key", "id"}) {
            ProcessResult made = run_process("/usr/bin/ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", dir.file(key)});
            if (made.exit_code != 0) return "ssh-keygen failed: " + made.err;
        }
        // The single key this sshd accepts is the one just made.
        dir.write("authorized_keys", dir.read("id.pub"));
        int port = free_port();
        if (port == 0) return "no free port on 127.0.0.1";
        // The pid file is what the destructor reads. StrictModes no is needed because sshd
        // otherwise refuses an authorized_keys file whose folders have too open permissions, as a
        // temporary folder's parents may.
        dir.write("sshd_config", "ListenAddress 127.0.0.1\nPort " + std::to_string(port) + "\nHostKey " +
                                     dir.file("host_key") + "\nAuthorizedKeysFile " + dir.file("authorized_keys") +
                                     "\nPidFile " + dir.file("sshd.pid") +
                                     "\nPasswordAuthentication no\nKbdInteractiveAuthentication no\nUsePAM no\n"
                                     "StrictModes no\n");
        // An sshd started without root rights can log in no other user than its own, hence the
        // effective user's name.
        const passwd* user = getpwuid(geteuid());
        // The new host key is accepted without a question and noted in dir, which leaves the
        // user's own known_hosts alone. BatchMode makes ssh fail instead of waiting for a
        // password, and IdentitiesOnly keeps it to the key named here.
        dir.write("ssh_config", "Host karvel-loop\n  HostName 127.0.0.1\n  Port " + std::to_string(port) +
                                    "\n  User " + std::string(user ? user->pw_name : "root") + "\n  IdentityFile " +
                                    dir.file("id") + "\n  IdentitiesOnly yes\n  BatchMode yes\n"
                                    "  StrictHostKeyChecking no\n  UserKnownHostsFile " + dir.file("known_hosts") +
                                    "\n  LogLevel ERROR\n");
        // sshd puts itself in the background, so this call returns while the daemon keeps running.
        ProcessResult sshd = run_process("/usr/sbin/sshd", {"-f", dir.file("sshd_config"), "-E", dir.file("sshd.log")});
        if (sshd.exit_code != 0) return "sshd did not start: " + sshd.err + dir.read("sshd.log");
        // An exit code of 0 above does not show that a login works, so one is tried here with the
        // configuration the pieces will use.
        ProcessResult hello = run_process("/usr/bin/ssh", {"-F", dir.file("ssh_config"), "karvel-loop", "echo", "hello"});
        if (hello.out != "hello\n") return "ssh to 127.0.0.1:" + std::to_string(port) + " failed: " + hello.err;
        return "";
    }
};

TEST_F(SplitCapture, PiecesRenderedOverSshGiveTheFramesOfOneCapture)
{
    // Keys and sshd files get a folder of their own, apart from the demo's data. It is declared
    // before sshd, so it still exists when the destructor reads the pid.
    TempDir ssh_dir;
    LoopbackSshd sshd(ssh_dir);
    if (!sshd.problem.empty())
        GTEST_SKIP() << "the pieces were not run over ssh: " << sshd.problem;
    dir.write("hosts", "# this machine, through its loopback sshd\nkarvel-loop\n");
    // GNU parallel takes its ssh command from PARALLEL_SSH; the -F option is what makes the name
    // karvel-loop known to it.
    ProcessResult run = split(with_range({split_script, "split.mp4", "--jobs", "1", "--hosts", dir.file("hosts"),
                                          "--program", KARVEL_BIN, "--data", dir.path}),
                              {"PARALLEL_SSH=ssh -F " + ssh_dir.file("ssh_config")});
    expect_the_one_capture(run);
    EXPECT_NE(run.err.find("on karvel-loop"), std::string::npos) << run.err;
    // With a hosts file given, no piece may fall back to running locally; otherwise the frames
    // could match without ssh having carried them.
    EXPECT_EQ(run.err.find("on this machine"), std::string::npos) << run.err;
}

} // namespace
