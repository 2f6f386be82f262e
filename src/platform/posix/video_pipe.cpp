// ffmpeg as a child process fed through a pipe.
#include "platform/video_pipe.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Returns false so that a caller can set the text and fail in one statement. The cause is errno as
// it stands at the call.
static bool reason(std::string* error, const std::string& what)
{
    *error = what + ": " + std::strerror(errno);
    return false;
}

// An empty PATH entry means the working directory, as in a shell. Gives "" when no folder holds an
// executable regular file of that name.
std::string find_program(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t colon = folders.find(':', start);
        // For "/a:/b" the first pass takes two characters and goes on at 3; the last entry has no
        // colon and runs to the end.
        std::string folder = folders.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        struct stat info;
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return "";
}

bool start_video_pipe(const std::vector<std::string>& words_given, VideoPipe* pipe, std::string* error)
{
    int ends[2];
    if (::pipe(ends) != 0) return reason(error, "cannot make a pipe for ffmpeg");
    std::vector<std::string> words = words_given;
    std::vector<char*> argv;
    // argv points into the copied words, so they must not change before the exec. All of it is
    // built before the fork, leaving the child nothing to allocate.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // Once ffmpeg has gone, a write now fails with EPIPE, which write_video_frame can report; by
    // default the signal would end this process.
    std::signal(SIGPIPE, SIG_IGN);
    pid_t pid = fork();
    if (pid < 0) {
        close(ends[0]);
        close(ends[1]);
        return reason(error, "cannot start ffmpeg");
    }
    if (pid == 0) {
        dup2(ends[0], 0);
        close(ends[0]);
        // If the child kept its write end, ffmpeg would never see the end of its input.
        close(ends[1]);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves the output buffers and exit handlers copied
        // from the parent alone.
        _exit(127);
    }
    close(ends[0]);
    // A program started later would otherwise hold the write end open, and ffmpeg would go on
    // waiting after finish_video_pipe closed it here.
    fcntl(ends[1], F_SETFD, FD_CLOEXEC);
    pipe->pid = pid;
    pipe->input = ends[1];
    return true;
}

bool write_video_frame(VideoPipe* pipe, const unsigned char* pixels, size_t size, std::string* error)
{
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(pipe->input, pixels + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return reason(error, "ffmpeg stopped taking frames");
        // A pipe may take only part of a frame, so the next write goes on from there.
        done += static_cast<size_t>(n);
    }
    return true;
}

bool finish_video_pipe(VideoPipe* pipe, std::string* error)
{
    // Closing comes before waiting: the end of input is what lets ffmpeg finish, and waiting first
    // would hang both processes.
    if (pipe->input >= 0) close(pipe->input);
    pipe->input = -1;
    int status = 0;
    while (waitpid(pipe->pid, &status, 0) < 0 && errno == EINTR) {
    }
    pipe->pid = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    *error = "ffmpeg failed (exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
    return false;
}
