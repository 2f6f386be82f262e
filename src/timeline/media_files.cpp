#include "timeline/media_files.h"

#include "timeline/screenshot.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

static bool reason(std::string* error, const std::string& what)
{
    *error = what + ": " + std::strerror(errno);
    return false;
}

// "x": exclusive creation, an existing file is left alone.
static FILE* create_new(const std::string& path, std::string* error)
{
    FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file) reason(error, "cannot create " + path);
    return file;
}

static bool close_written(FILE* file, bool ok, const std::string& path, std::string* error)
{
    if (std::fclose(file) != 0 || !ok) return reason(error, "cannot write " + path);
    return true;
}

bool write_tga_file(const std::string& path, const unsigned char* pixels, int width, int height,
                    std::string* error)
{
    FILE* file = create_new(path, error);
    if (!file) return false;
    unsigned char header[18];
    tga_header(header, width, height);
    std::vector<unsigned char> bgr(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (size_t i = 0; i + 2 < bgr.size(); i += 3) std::swap(bgr[i], bgr[i + 2]);
    bool ok = std::fwrite(header, 1, 18, file) == 18 && std::fwrite(bgr.data(), 1, bgr.size(), file) == bgr.size();
    return close_written(file, ok, path, error);
}

static void put_u32(std::vector<unsigned char>* out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<unsigned char>(value >> (8 * i)));
}

static void put_u16(std::vector<unsigned char>* out, int value)
{
    out->push_back(static_cast<unsigned char>(value & 0xff));
    out->push_back(static_cast<unsigned char>((value >> 8) & 0xff));
}

bool write_wav_file(const std::string& path, const int16_t* samples, size_t sample_count, int rate, int channels,
                    std::string* error)
{
    const uint32_t data_size = static_cast<uint32_t>(sample_count * 2);
    std::vector<unsigned char> header;
    header.insert(header.end(), {'R', 'I', 'F', 'F'});
    put_u32(&header, 36 + data_size);
    header.insert(header.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put_u32(&header, 16);
    put_u16(&header, 1);
    put_u16(&header, channels);
    put_u32(&header, static_cast<uint32_t>(rate));
    put_u32(&header, static_cast<uint32_t>(rate * channels * 2));
    put_u16(&header, channels * 2);
    put_u16(&header, 16);
    header.insert(header.end(), {'d', 'a', 't', 'a'});
    put_u32(&header, data_size);
    FILE* file = create_new(path, error);
    if (!file) return false;
    std::vector<unsigned char> data(sample_count * 2);
    for (size_t i = 0; i < sample_count; ++i) {
        data[2 * i] = static_cast<unsigned char>(samples[i] & 0xff);
        data[2 * i + 1] = static_cast<unsigned char>((samples[i] >> 8) & 0xff);
    }
    bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
              std::fwrite(data.data(), 1, data.size(), file) == data.size();
    return close_written(file, ok, path, error);
}

std::string find_program(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t colon = folders.find(':', start);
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

static std::vector<std::string> ffmpeg_arguments(const std::string& ffmpeg, const std::string& output,
                                                 const std::string& sound, int width, int height, float fps)
{
    char size[32], rate[32];
    std::snprintf(size, sizeof size, "%dx%d", width, height);
    std::snprintf(rate, sizeof rate, "%.9g", static_cast<double>(fps));
    return {ffmpeg, "-hide_banner", "-loglevel", "error", "-nostdin", "-n",
            "-f", "rawvideo", "-pix_fmt", "rgb24", "-video_size", size, "-framerate", rate, "-i", "pipe:0",
            "-i", sound, "-vf", "vflip", "-c:v", "libx264", "-preset", "medium", "-crf", "16",
            "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "192k", "-movflags", "+faststart", output};
}

bool start_video_pipe(const std::string& ffmpeg, const std::string& output, const std::string& sound, int width,
                      int height, float fps, VideoPipe* pipe, std::string* error)
{
    int ends[2];
    if (::pipe(ends) != 0) return reason(error, "cannot make a pipe for ffmpeg");
    std::vector<std::string> words = ffmpeg_arguments(ffmpeg, output, sound, width, height, fps);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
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
        close(ends[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(ends[0]);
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
        done += static_cast<size_t>(n);
    }
    return true;
}

bool finish_video_pipe(VideoPipe* pipe, std::string* error)
{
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
