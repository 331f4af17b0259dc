// SPDX-License-Identifier: MIT
// model_bench times RunFlight against the bare loop in bench/bare_flight.h;
// its figures compare only while the two fly the same throw to the same bits.
#include "bench/bare_flight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ostream>

namespace vornak::bench {

// Names each case by its shot, where GoogleTest would print the bytes.
void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

namespace {

// Bits, not values: 0.0 and -0.0 or two NaNs must not pass for each other.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

class BareFlightTest : public ::testing::TestWithParam<Shot> {};

TEST_P(BareFlightTest, FliesLikeTheModelToTheBit) {
  const ModelFlight model = FlyModel(GetParam().inputs);
  ASSERT_GT(model.steps, 0) << "the throw never left the hand";

  BareFlight bare = BareStart(model.released);
  EXPECT_EQ(FlyBare(bare), model.steps);
  EXPECT_EQ(bare.nSamples, model.landed.nSamples);
  EXPECT_EQ(Bits(bare.t), Bits(model.landed.t)) << bare.t << " against " << model.landed.t;
  EXPECT_EQ(Bits(bare.x), Bits(model.landed.x)) << bare.x << " against " << model.landed.x;
  EXPECT_EQ(Bits(bare.y), Bits(model.landed.y)) << bare.y << " against " << model.landed.y;
  EXPECT_EQ(Bits(bare.vy), Bits(model.landed.vy)) << bare.vy << " against " << model.landed.vy;
  const int stored = std::min<int>(model.landed.nSamples, MAX_SAMPLES);
  for (int k = 1; k <= stored; ++k) {
    EXPECT_EQ(Bits(bare.sampleX[k - 1]), Bits(*model.landed.sampleX.At(k))) << "sample " << k;
    EXPECT_EQ(Bits(bare.sampleY[k - 1]), Bits(*model.landed.sampleY.At(k))) << "sample " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Shots, BareFlightTest, ::testing::Values(kLongShot, kNormalShot));

}  // namespace
}  // namespace vornak::bench
