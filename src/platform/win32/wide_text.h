// Text between the engine's UTF-8 and the wide-character calls of Windows,
// so that a folder the ANSI code page cannot spell still works.
#pragma once

#include <string>

std::wstring wide_text(const std::string& text);
std::string utf8_text(const std::wstring& text);
// The folder of the running program, without a trailing separator.
std::string program_folder();
std::string working_folder();
