#include "db/value.h"
#include <gtest/gtest.h>
TEST(Value, Placeholder) { EXPECT_TRUE(db::Value().isNull()); }
