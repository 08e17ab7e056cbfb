/*
 * Runs the hot-key helper when the test binary gets its helper argument and a number; otherwise
 * returns -1.
 */
#include <cstring>
#include <string>

#include "gui_test_support.h"
#include "hot_key_helper.h"

int testHelperMain(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], HotKeyHelperArgument) == 0) {
    int count = 1;
    return hotKeyHelperMain(count, argv, std::stoi(argv[2]));
  }
  return -1;
}
