// Every case that runs a loop runs in a process of its own, as the loop
// ends the process: a fresh one, started again from main, since a toolkit
// need not survive fork().
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
