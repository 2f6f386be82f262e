// The command line of plx_karvel: the input's zero bytes split it into
// arguments. The recorded-run options are parsed when they are asked for;
// the words are always read from the joined, lower-cased text.
#include "fuzz_support.h"

#include "shell/command_line.h"
#include "shell/record_plan.h"
#include "shell/settings.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split_arguments(const uint8_t* data, size_t size)
{
    // Starts with one empty word, so back() is valid and empty input still gives one argument.
    std::vector<std::string> words(1);
    // The bytes a, 0, b give two words. The 64th zero adds an empty 65th word and ends the loop,
    // so later bytes are ignored.
    for (size_t i = 0; i < size && words.size() <= 64; ++i) {
        if (data[i] == 0) words.emplace_back();
        else words.back() += static_cast<char>(data[i]);
    }
    return words;
}

void read_words(const std::vector<const char*>& arguments)
{
    std::string text = join_arguments(static_cast<int>(arguments.size()), arguments.data());
    std::vector<char> line(text.begin(), text.end());
    // The functions below take a bare pointer, so the copy needs its own terminator.
    line.push_back('\0');
    lower_case(line.data());
    RunSettings run;
    apply_command_line(line.data(), &run);
    if (run.width < 1 || run.height < 1 || run.bits < 1)
        invariant_broken("res gave %d x %d x %d", run.width, run.height, run.bits);
    sound_wanted(line.data());
    start_offset(line.data());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    start_fuzzing();
    std::vector<std::string> words = split_arguments(data, size);
    std::vector<const char*> arguments;
    // These pointers lead into the strings of words, which must stay unchanged until read_words
    // returns.
    for (const std::string& word : words) arguments.push_back(word.c_str());
    const int count = static_cast<int>(arguments.size());
    if (wants_options(count, arguments.data())) {
        RecordPlan plan;
        // The plan is checked only when parsing finished; a refused one may be half filled.
        if (accepted([&] { parse_record_options(count, arguments.data(), &plan); }) &&
            (plan.still_count < 0 || plan.still_count > MAX_STILLS || plan.output[RECORD_PATH_SIZE - 1] != '\0'))
            invariant_broken("%d stills", plan.still_count);
    }
    // Called outside accepted, so a fatal error here is not taken as a refusal and escapes as an
    // exception.
    read_words(arguments);
    end_input();
    return 0;
}
