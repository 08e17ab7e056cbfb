#pragma once

#include <QStringList>
#include <cstdio>

// "update-check [--url URL]": the desktop program's version check from the command line. It
// connects as the desktop's proxy settings say and keeps the download in the program's data
// folder, as the window does. Prints the program's version, the web site's and the verdict;
// the exit status is 0 when the web site answered, 1 when the check could not be made (the
// reason on Err), 2 for a usage error.
int runUpdateCheckCommand(const QStringList& arguments, std::FILE* out, std::FILE* err);
