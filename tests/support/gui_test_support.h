#pragma once

// The second face of a GUI test program: called first with the program's arguments; a status of
// 0 or more ends the program with it, -1 runs the tests. A program that needs one defines it.
int testHelperMain(int argc, char** argv);
