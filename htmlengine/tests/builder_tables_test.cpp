#include <gtest/gtest.h>
TEST(BuilderTables, Placeholder) {}
