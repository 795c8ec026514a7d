// Binary values as their little-endian in-memory image, shared by the free stream functions and
// TMixedFStream.
#pragma once
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>

#include "vyrkestrum/host/streams.h"

namespace vyr::detail {

static_assert(std::endian::native == std::endian::little, "value images are little-endian");
static_assert(std::numeric_limits<Extended>::digits == 64, "Extended must be the 80-bit x87 format");

// The number of bytes a value occupies on a stream: 10 for Extended (the rest of a long double
// is padding), else its size.
template <typename T>
constexpr std::size_t ImageSize = sizeof(T);
template <>
inline constexpr std::size_t ImageSize<Extended> = 10;

template <typename T>
void WriteImage(TStream& Stream, T Value) {
  Stream.WriteBuffer(&Value, static_cast<Integer>(ImageSize<T>));
}

// Reads into a zeroed image; every failure, whatever the stream raised, only sets Error.
template <typename T>
T ReadImage(TStream& Stream, Boolean& Error) {
  unsigned char image[sizeof(T)] = {};
  Error = false;
  try {
    Stream.ReadBuffer(image, static_cast<Integer>(ImageSize<T>));
  } catch (...) {
    Error = true;
  }
  T value;
  std::memcpy(&value, image, sizeof(T));
  return value;
}

}  // namespace vyr::detail
