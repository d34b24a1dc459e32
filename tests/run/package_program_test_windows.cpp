#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <span>
#include <string>

#include "run/pinned_files.h"
#include "support/fnv1a.h"
#include "support/temp_dir.h"

// The package as a player runs it: its program alone in an empty folder,
// with no display to show its window on (Wine's, in the tests), so that it
// runs on the console. It writes the six files the Linux package writes, byte
// for byte, and nothing else.
namespace scenario {
namespace {

// The exit status of program, run to its end within a minute; -1 when it
// could not be started or did not end.
int run_alone(const std::filesystem::path& program) {
  std::wstring command = L"\"" + program.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(program.wstring().c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     program.parent_path().wstring().c_str(), &startup, &process) == 0) {
    return -1;
  }
  DWORD status = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

TEST(PackageProgram, WritesTheSixFilesOfTheLinuxPackageByteForByte) {
  testing::TempDir dir;
  const std::filesystem::path program = dir / "dorvallo_brisente.exe";
  std::filesystem::copy_file(PACKAGE_PROGRAM, program);
  ASSERT_EQ(run_alone(program), 0);
  std::set<std::string> expected{"dorvallo_brisente.exe"};
  for (const testing::PinnedFile& file : std::span(testing::kPinned).first(testing::kFilesLeft)) {
    expected.insert(file.name);
    const std::string bytes = testing::bytes_of(dir / file.name).value_or("");
    EXPECT_EQ(bytes.size(), file.size) << file.name;
    EXPECT_EQ(testing::fnv1a(bytes), file.digest) << file.name;
  }
  EXPECT_EQ(testing::names_in(dir.path()), expected);
}

}  // namespace
}  // namespace scenario
