// Whether the tests have an X display (DISPLAY is set).
#pragma once

bool have_display();
