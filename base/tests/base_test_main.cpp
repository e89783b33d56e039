// The base tests' main: started again with "--child <name> <args>" it
// plays the part of a child process for tests that must watch a process end.
#include <gtest/gtest.h>

#include <cstring>

#ifdef _WIN32
int deadlock_child(int argc, char** argv);
bool is_deadlock_child(int argc, char** argv) {
  return argc >= 3 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "deadlock") == 0;
}
#else
int deadlock_child(int, char**) { return 1; }
bool is_deadlock_child(int, char**) { return false; }
#endif

int main(int argc, char** argv) {
  if (is_deadlock_child(argc, argv)) return deadlock_child(argc - 3, argv + 3);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
