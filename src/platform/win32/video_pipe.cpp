// ffmpeg as a child process fed through a pipe, on Windows.
#include "platform/video_pipe.h"

#include "platform/win32/command_quote.h"

#include <windows.h>

#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <map>

// The process of every ffmpeg started and not yet waited for, by its id:
// held open, so that its exit status outlives it.
static std::map<int, HANDLE> running_ffmpeg;

static bool fail(std::string* error, const std::string& what)
{
    *error = what + " (Windows error " + std::to_string(GetLastError()) + ")";
    return false;
}

static bool is_file(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string find_program(const char* name)
{
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "";
    const std::string file = std::string(name) + ".exe";
    size_t start = 0;
    // The first folder in PATH that has the file wins. Empty entries, such as one after a trailing
    // semicolon, are passed over.
    while (start <= folders.size()) {
        size_t end = folders.find(';', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && is_file(folder + "\\" + file)) return folder + "\\" + file;
        start = end + 1;
    }
    return "";
}

// The words must not be empty: the first is the program's path. On success the pipe holds the
// process id, which finds the process again in running_ffmpeg, and the descriptor to write to.
bool start_video_pipe(const std::vector<std::string>& words, VideoPipe* pipe, std::string* error)
{
    const std::string& ffmpeg = words.front();
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE read_end = nullptr, write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inherit, 1 << 20)) return fail(error, "cannot make a pipe for ffmpeg");
    // If ffmpeg inherited the write end, it would hold its own input open and never see it end.
    SetHandleInformation(write_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = read_end;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    std::string line = join_command_line(words);
    const BOOL started = CreateProcessA(ffmpeg.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                        nullptr, nullptr, &startup, &process);
    // Only ffmpeg keeps the read end now, so writing fails once it is gone instead of waiting on a
    // full pipe.
    CloseHandle(read_end);
    if (!started) {
        CloseHandle(write_end);
        return fail(error, "cannot start ffmpeg");
    }
    CloseHandle(process.hThread);
    pipe->pid = static_cast<int>(process.dwProcessId);
    running_ffmpeg[pipe->pid] = process.hProcess;
    // The descriptor takes over the handle, so closing it later closes the pipe. Binary mode keeps
    // pixel bytes that equal a newline from being expanded.
    pipe->input = _open_osfhandle(reinterpret_cast<intptr_t>(write_end), _O_BINARY | _O_WRONLY);
    return true;
}

bool write_video_frame(VideoPipe* pipe, const unsigned char* pixels, size_t size, std::string* error)
{
    size_t done = 0;
    while (done < size) {
        // A write may take fewer bytes than offered, so the next one goes on from what was done.
        const int n = _write(pipe->input, pixels + done, static_cast<unsigned>(size - done));
        if (n <= 0) return fail(error, "ffmpeg stopped taking frames");
        done += static_cast<size_t>(n);
    }
    return true;
}

bool finish_video_pipe(VideoPipe* pipe, std::string* error)
{
    // The input must be closed before the wait: its end tells ffmpeg that no more frames come, and
    // without it both sides could wait for ever.
    if (pipe->input >= 0) _close(pipe->input);
    pipe->input = -1;
    const auto found = running_ffmpeg.find(pipe->pid);
    pipe->pid = -1;
    if (found == running_ffmpeg.end()) {
        *error = "no ffmpeg is running";
        return false;
    }
    // The handle is copied out first, as erasing the entry makes found invalid.
    const HANDLE process = found->second;
    running_ffmpeg.erase(found);
    WaitForSingleObject(process, INFINITE);
    // Starts as a failure, so an exit status that cannot be read is not taken for success.
    DWORD status = 1;
    GetExitCodeProcess(process, &status);
    CloseHandle(process);
    if (status == 0) return true;
    *error = "ffmpeg failed (exit status " + std::to_string(status) + ")";
    return false;
}
