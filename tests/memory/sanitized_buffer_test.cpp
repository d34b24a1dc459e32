#include <gtest/gtest.h>

#include <cstddef>

#include "memory/large_buffer.h"

// Under AddressSanitizer a large buffer is one the sanitizer watches: a read
// or a write just past its end is reported, whatever its size.
namespace scenario {
namespace {

// Touches the byte at offset of a buffer of size bytes, through a pointer
// the compiler cannot see through.
void touch_past(size_t size, size_t offset, bool write) {
  auto* volatile buffer = static_cast<char*>(allocate_buffer(size));
  if (write) {
    buffer[offset] = 1;
  } else {
    [[maybe_unused]] const char byte = buffer[offset];
  }
  free_buffer(buffer, size);
}

TEST(SanitizedBuffer, AReadOrAWritePastALargeBufferIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const size_t size : {kLargeBuffer, size_t{100000}, size_t{3000000}}) {
    EXPECT_DEATH(touch_past(size, size, false), "heap-buffer-overflow") << size;
    EXPECT_DEATH(touch_past(size, size + 7, true), "heap-buffer-overflow") << size;
  }
}

}  // namespace
}  // namespace scenario
