// The base tests' main: started again with "--child <name> <args>" it
// plays the part of a child process for tests that must watch a process end.
#include <gtest/gtest.h>

#include <cstring>

#ifdef _WIN32
int deadlock_child(int argc, char** argv);
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "deadlock") == 0)
    return deadlock_child(argc - 3, argv + 3);
#endif
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
