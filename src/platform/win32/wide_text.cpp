/*
 * Converts between UTF-8 and wide text by calling Windows twice, first for the length and then to
 * fill a string of that size. The two folder queries pass their wide results through utf8_text and
 * give an empty string on failure.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

std::wstring wide_text(const std::string& text)
{
    // The length is passed explicitly, so no terminator is counted; empty text gives size 0 and an
    // empty result.
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::string utf8_text(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size, nullptr,
                        nullptr);
    return narrow;
}

std::string program_folder()
{
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(nullptr, path, 32768);
    // A path cut short returns the full buffer size, so 32768 means failure just as 0 does.
    if (length == 0 || length >= 32768) return "";
    std::wstring folder(path, length);
    const size_t cut = folder.find_last_of(L"\\/");
    return cut == std::wstring::npos ? "" : utf8_text(folder.substr(0, cut));
}

std::string working_folder()
{
    wchar_t path[32768];
    const DWORD length = GetCurrentDirectoryW(32768, path);
    return length == 0 || length >= 32768 ? "" : utf8_text(std::wstring(path, length));
}
