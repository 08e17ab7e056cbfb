#include <cstring>
#include <string>

#include "gui_test_support.h"
#include "hot_key_helper.h"

int TestHelperMain(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], HotKeyHelperArgument) == 0) {
    int Count = 1;
    return HotKeyHelperMain(Count, argv, std::stoi(argv[2]));
  }
  return -1;
}
