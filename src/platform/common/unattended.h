// Boxes with nobody to answer them: the SDL and the Windows message boxes
// both answer through here (KARVEL_UNATTENDED, or a tool that asks no
// questions), so both say the same on standard error.
#pragma once

// KARVEL_UNATTENDED's text when it is set and not empty, else nullptr.
const char* unattended_setting();
// The box's title and text on standard error.
void box_to_console(const char* title, const char* text);
// nullptr when a person is there to answer, else the answer's text:
// KARVEL_UNATTENDED's, or "yes" when boxes go to the console only.
const char* unattended_answer(bool console_only);
// The question answered without asking, said on standard error ("answered
// Yes (KARVEL_UNATTENDED)"); true for Yes, which is any answer but "no".
bool answer_unattended(const char* title, const char* answer);
