// Questions that answer themselves say which answer they took and why.
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// KARVEL_UNATTENDED as a case wants it; put back afterwards.
struct UnattendedVariable {
    // Empty both when the variable was unset and when it was set to nothing, so was_set has to
    // tell the two apart on the way back.
    std::string saved;
    bool was_set;
    explicit UnattendedVariable(const char* value)
    {
        const char* old = std::getenv("KARVEL_UNATTENDED");
        was_set = old != nullptr;
        // Copied before setenv or unsetenv runs, because either may overwrite the storage getenv
        // points into.
        if (old) saved = old;
        if (value) setenv("KARVEL_UNATTENDED", value, 1);
        else unsetenv("KARVEL_UNATTENDED");
    }
    ~UnattendedVariable()
    {
        if (was_set) setenv("KARVEL_UNATTENDED", saved.c_str(), 1);
        else unsetenv("KARVEL_UNATTENDED");
    }
};

TEST(QuestionBox, AnswersWithoutAskingAndSaysWhy)
{
    struct Case {
        const char* variable;  // nullptr: not set
        bool console;          // a tool whose boxes go to standard error only
        bool yes;
        const char* line;
    };
    // The last row sets both reasons at once: the variable beats the console setting, so the
    // answer is No and the line names KARVEL_UNATTENDED.
    const Case cases[] = {
        {nullptr, true, true, "Hello!?: answered Yes (this program asks no questions)\n"},
        {"yes", false, true, "Hello!?: answered Yes (KARVEL_UNATTENDED)\n"},
        {"no", false, false, "Hello!?: answered No (KARVEL_UNATTENDED)\n"},
        {"no", true, false, "Hello!?: answered No (KARVEL_UNATTENDED)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        UnattendedVariable variable(c.variable);
        platform_console_boxes(c.console);
        ::testing::internal::CaptureStderr();
        const bool yes = platform_question_box("Hello!?", "Wanna try anyway?");
        const std::string err = ::testing::internal::GetCapturedStderr();
        // The console setting outlives the call, so it is put back before the next case or test.
        platform_console_boxes(false);
        EXPECT_EQ(yes, c.yes);
        // The full text is compared, so an extra line or the answer printed ahead of the question
        // fails.
        EXPECT_EQ(err, std::string("Hello!?: Wanna try anyway?\n") + c.line);
    }
}

}  // namespace
