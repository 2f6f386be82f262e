// A stand-in for a program the Windows checks want to see started:
// plx_karvel.exe beside the launcher, ffmpeg.exe on the PATH. It writes the
// command line it got into stand-in.txt in its working folder and, when its
// standard input is a pipe, how many bytes came through it before the end.
// KARVEL_STAND_IN_EXIT sets its exit status (default 0).
#include <windows.h>

#include <cstdio>
#include <cstdlib>

static unsigned long long read_all(HANDLE input)
{
    unsigned long long bytes = 0;
    static char buffer[1 << 16];
    DWORD got = 0;
    while (ReadFile(input, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes += got;
    return bytes;
}

int main()
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    const bool piped = input && GetFileType(input) == FILE_TYPE_PIPE;
    const unsigned long long bytes = piped ? read_all(input) : 0;
    // Written under another name first, so that the file appears whole.
    FILE* file = std::fopen("stand-in.part", "wb");
    if (!file) return 125;
    std::fprintf(file, "%s\n", GetCommandLineA());
    if (piped) std::fprintf(file, "bytes %llu\n", bytes);
    std::fclose(file);
    MoveFileExA("stand-in.part", "stand-in.txt", MOVEFILE_REPLACE_EXISTING);
    const char* status = std::getenv("KARVEL_STAND_IN_EXIT");
    return status ? std::atoi(status) : 0;
}
