/*
 * Exercises TFifo, a ring buffer of bytes that holds one byte less than its Size. PutByte appends
 * only when there is room. ForceByte always appends, dropping the oldest byte when full and
 * reporting that loss. LoadBack puts a byte in front of the oldest. GetByte removes the oldest,
 * SenseByte peeks at an offset from it, and SetSize resizes while keeping the oldest bytes that
 * fit. A seeded random run checks all operations against a std::deque model after every step.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

#include "vyrkestrum/VYR_dstruct.h"

namespace vyr {
namespace {

// Reads bytes until GetByte fails, leaving the FIFO empty.
std::vector<Byte> Drain(TFifo& f) {
  std::vector<Byte> out;
  Byte b;
  while (f.GetByte(b)) out.push_back(b);
  return out;
}

// The default Size of 256 allows 255 bytes, and ForceByte returns true only when it dropped a
// byte.
TEST(Fifo, HoldsSizeMinusOneBytesAndForceDropsTheOldest) {
  TFifo f;
  EXPECT_EQ(f.Size(), 256);
  for (int i = 0; i < 255; ++i) ASSERT_TRUE(f.PutByte(static_cast<Byte>(i)));
  EXPECT_FALSE(f.PutByte(99));
  EXPECT_EQ(f.CountBytes(), 255);
  EXPECT_TRUE(f.ForceByte(200));  // a byte was lost: the oldest, 0
  EXPECT_EQ(f.CountBytes(), 255);
  EXPECT_FALSE(f.LoadBack(7));  // no room in front either
  Byte b = 0;
  ASSERT_TRUE(f.GetByte(b));
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(f.ForceByte(201));  // not full: nothing lost
  EXPECT_EQ(f.CountBytes(), 255);
  const std::vector<Byte> rest = Drain(f);
  ASSERT_EQ(rest.size(), 255u);
  EXPECT_EQ(rest.front(), 2);
  // After 0 was dropped and 1 was read, offsets 0 .. 252 hold 2 .. 254, followed by the forced 200
  // and 201.
  EXPECT_EQ(rest[253], 200);
  EXPECT_EQ(rest.back(), 201);
  b = 77;
  EXPECT_FALSE(f.GetByte(b));
  EXPECT_EQ(b, 77);  // unchanged by the failed read
}

TEST(Fifo, SenseLoadBackAndClear) {
  TFifo f;
  for (Byte v : {1, 2, 3}) f.PutByte(v);
  Byte b = 0;
  // SenseByte counts from the oldest byte without removing it, and offsets outside 0 .. count - 1
  // fail.
  ASSERT_TRUE(f.SenseByte(0, b));
  EXPECT_EQ(b, 1);
  ASSERT_TRUE(f.SenseByte(2, b));
  EXPECT_EQ(b, 3);
  EXPECT_FALSE(f.SenseByte(3, b));
  EXPECT_FALSE(f.SenseByte(-1, b));
  EXPECT_EQ(f.CountBytes(), 3);
  // LoadBack puts 9 in front, so it is read first.
  EXPECT_TRUE(f.LoadBack(9));
  EXPECT_EQ(Drain(f), (std::vector<Byte>{9, 1, 2, 3}));
  // LoadBack on an empty FIFO at index 0 wraps to the end of the buffer.
  f.Clear();
  EXPECT_TRUE(f.LoadBack(5));
  EXPECT_TRUE(f.PutByte(6));
  EXPECT_EQ(Drain(f), (std::vector<Byte>{5, 6}));
  f.PutByte(1);
  f.Clear();
  EXPECT_EQ(f.CountBytes(), 0);
}

TEST(Fifo, SetSizeKeepsTheOldestBytesThatFit) {
  TFifo f;
  // 600 puts and gets move both indices away from the start of the buffer before any bytes are
  // kept.
  for (int round = 0; round < 3; ++round)  // move the indices away from 0 first
    for (int i = 0; i < 200; ++i) {
      f.PutByte(0);
      Byte b;
      f.GetByte(b);
    }
  for (Byte v = 1; v <= 10; ++v) f.PutByte(v);
  // A size below 1, and the current size 256, leave the buffer as it is.
  for (Integer ignored : {0, -5, 256}) {
    f.SetSize(ignored);
    EXPECT_EQ(f.Size(), 256);
  }
  EXPECT_EQ(f.CountBytes(), 10);
  f.SetSize(12);
  EXPECT_EQ(f.Size(), 12);
  EXPECT_EQ(f.CountBytes(), 10);
  // Size 5 leaves room for 4 of the 10 bytes: 1 .. 4 stay and 5 .. 10 are dropped.
  f.SetSize(5);  // room for 4: the oldest four stay
  EXPECT_EQ(Drain(f), (std::vector<Byte>{1, 2, 3, 4}));
  f.SetSize(1);  // a FIFO of size 1 is always full and always empty
  EXPECT_FALSE(f.PutByte(1));
  // ForceByte still reports a drop, because the FIFO counts as full even when it holds nothing.
  EXPECT_TRUE(f.ForceByte(1));
  EXPECT_EQ(f.CountBytes(), 0);
  EXPECT_FALSE(f.LoadBack(1));
}

TEST(Fifo, RandomOperationsMatchADeque) {
  std::mt19937 rng(4711);
  for (Integer size : {2, 3, 7, 64, 300}) {
    TFifo f;
    f.SetSize(size);
    std::deque<Byte> model;
    // The model's capacity is Size - 1, the same as the FIFO's.
    const size_t room = static_cast<size_t>(size) - 1;
    for (int step = 0; step < 20000; ++step) {
      const auto v = static_cast<Byte>(rng());
      Byte b = 0;
      // Puts come up twice as often as the other operations, so the buffer also fills to capacity.
      switch (rng() % 6) {
        case 0:
        case 1:
          ASSERT_EQ(f.PutByte(v), model.size() < room);
          if (model.size() < room) model.push_back(v);
          break;
        case 2: {
          const bool full = model.size() == room;
          // ForceByte reports a loss exactly when the model is full, and the model then drops its
          // front.
          ASSERT_EQ(f.ForceByte(v), full);
          if (full) model.pop_front();
          model.push_back(v);
          break;
        }
        case 3:
          ASSERT_EQ(f.LoadBack(v), model.size() < room);
          if (model.size() < room) model.push_front(v);
          break;
        case 4:
          ASSERT_EQ(f.GetByte(b), !model.empty());
          if (!model.empty()) {
            ASSERT_EQ(b, model.front());
            model.pop_front();
          }
          break;
        case 5: {
          // Offsets run up to room + 1, so peeks past the stored bytes are tested too.
          const auto offset = static_cast<Integer>(rng() % (room + 2));
          ASSERT_EQ(f.SenseByte(offset, b), static_cast<size_t>(offset) < model.size());
          if (static_cast<size_t>(offset) < model.size()) {
            ASSERT_EQ(b, model[static_cast<size_t>(offset)]);
          }
          break;
        }
      }
      // The count is compared after every step, so the first step that differs from the model is
      // reported.
      ASSERT_EQ(f.CountBytes(), static_cast<Integer>(model.size())) << "size " << size << " step " << step;
    }
  }
}

}  // namespace
}  // namespace vyr
