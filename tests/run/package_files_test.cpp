/*
 * Runs the package into a temporary directory and writes the two deleted sources again from the
 * built-in model. Then it checks all eight pinned files by size and FNV-1a digest. A mismatch
 * prints the digest found in hex.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "run/pinned_files.h"
#include "run/run_sequence.h"
#include "sources/builtin_sources.h"
#include "support/fnv1a.h"
#include "support/model_fixtures.h"
#include "support/temp_dir.h"

namespace scenario {
namespace {

TEST(PackageFiles, AreTheBuiltInScenarioByteForByte) {
  testing::TempDir dir;
  run_package(dir.path());
  // The run deletes the sources once read: written again as it wrote them.
  RouteModel model = testing::named_model(kBuiltInScenario, kBuiltInTrain);
  dati_linea(model, dir.path());
  dati_treno(model, dir.path());
  for (const testing::PinnedFile& pinned : testing::kPinned) {
    // A missing file reads as empty, so it fails on its size.
    const std::string bytes = testing::bytes_of(dir / pinned.name).value_or("");
    EXPECT_EQ(bytes.size(), pinned.size) << pinned.name;
    const uint64_t digest = testing::fnv1a(bytes);
    EXPECT_EQ(digest, pinned.digest) << pinned.name << " has the digest 0x" << std::hex << digest;
  }
}

}  // namespace
}  // namespace scenario
