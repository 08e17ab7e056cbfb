#pragma once

// The second face of the test program: started on a real X display with the argument below, it
// keeps a window hidden, grabs the hot key of the given "Show Calc Key" value and reports on its
// standard output "grabbed" (or "nograb"), then "shown" once the key has brought the window up.
inline constexpr char HotKeyHelperArgument[] = "--hot-key-helper";

int hotKeyHelperMain(int argc, char** argv, int showCalcKey);
