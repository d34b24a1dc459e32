#include <algorithm>
#include <cstdlib>

#include "memory/large_buffer.h"

// Large buffers from the ordinary heap: on Windows, whose large pages need a
// privilege that a user seldom holds, so that the system has nothing better
// to offer a program of a few milliseconds; and in the sanitizers' builds,
// whose checks of every read and write cover their own heap alone.
namespace scenario {

void* allocate_buffer(size_t bytes) { return std::malloc(std::max<size_t>(bytes, 1)); }

void free_buffer(void* buffer, size_t /*bytes*/) { std::free(buffer); }

}  // namespace scenario
