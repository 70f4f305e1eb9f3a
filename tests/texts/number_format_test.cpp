// The number rule of the game's texts.
#include "game/texts/number_format.h"

#include <gtest/gtest.h>

#include <limits>

TEST(NumberFormat, AtMostFourteenSignificantDigitsWithoutTrailingZeros) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {7000, "7000"},
      {7000 + 70 + 0.7 * 1, "7070.7"},
      {0.1 + 0.2, "0.3"},
      {0, "0"},
      {-0.0, "0"},
      {3, "3"},
      {-25.5, "-25.5"},
      {-7000, "-7000"},
      {0.5, "0.5"},
      {0.000123, "0.000123"},
      {1e15, "1000000000000000"},
      {1e15 + 1, "1000000000000000"},  // the 16th digit rounds away
      {123456789012345678.0, "123456789012350000"},
      {12345678901234.5, "12345678901234"},  // ties round as printf does (to even here)
      {2.0 / 3.0, "0.66666666666667"},
      {99999999999999.9, "100000000000000"},
      {70.7 * 3, "212.1"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(game::formatNumber(c.value), c.text) << c.value;
}
