#include "sim/refractive_index.h"

#include <gtest/gtest.h>

struct IndexCase {
  const char* text;
  std::optional<double> value;
};

class RefractiveIndexText : public testing::TestWithParam<IndexCase> {};

TEST_P(RefractiveIndexText, IsReadWholeWithinTheAcceptedRange) {
  EXPECT_EQ(ParseRefractiveIndex(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RefractiveIndexText,
    testing::Values(IndexCase{"1.4", 1.4}, IndexCase{"  1.33", 1.33}, IndexCase{"1e0", 1.0},
                    IndexCase{"3", 3.0}, IndexCase{"0.01", 0.01}, IndexCase{"+1.5", 1.5},
                    // a decimal comma as a German or French keyboard types it
                    IndexCase{"1,4", 1.4}, IndexCase{" 1,33", 1.33}, IndexCase{",5", 0.5},
                    IndexCase{"1,4,5", std::nullopt}, IndexCase{"1.000,5", std::nullopt},
                    // not a number in full
                    IndexCase{"", std::nullopt}, IndexCase{"abc", std::nullopt},
                    IndexCase{"1.4 ", std::nullopt}, IndexCase{"0x1p0", std::nullopt},
                    IndexCase{"1.4mm", std::nullopt},
                    // out of a double's range, or not finite
                    IndexCase{"1e400", std::nullopt}, IndexCase{"inf", std::nullopt},
                    IndexCase{"nan", std::nullopt},
                    // a number, but not a usable index
                    IndexCase{"0", std::nullopt}, IndexCase{"-1.4", std::nullopt},
                    IndexCase{"0.009", std::nullopt}, IndexCase{"3.01", std::nullopt},
                    IndexCase{"1e-320", std::nullopt}));
