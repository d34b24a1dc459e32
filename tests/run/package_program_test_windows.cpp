#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/fnv1a.h"
#include "support/temp_dir.h"

// The package as a player runs it: its program alone in an empty folder,
// with no display to show its window on (Wine's, in the tests), so that it
// runs on the console. It writes the six files the Linux package writes, byte
// for byte, and nothing else.
namespace scenario {
namespace {

struct PinnedFile {
  const char* name;
  size_t size;
  uint64_t digest;
};

constexpr PinnedFile kWritten[] = {
    {"Dorvallo_Brisente_linea.dat", 2479964, 0x2c9c48e167d5bb61},
    {"Dorvallo_Brisente_47302.sim", 4230, 0x4147e75027fe5d75},
    {"Dorvallo_Brisente_47302.dat", 37215, 0xf17e2dd51fb188ae},
    {"Dorvallo_Brisente_47302_note.txt", 1867, 0xf3d0dc456a9633ff},
    {"Dorvallo_Brisente_47302_rallentamenti.txt", 3283, 0x0f2bcaa220f4b5d8},
    {"Dorvallo_Brisente_47302_scheda_treno.txt", 15165, 0x73fb7bcf334f34b4},
};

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
  for (const PinnedFile& file : kWritten) {
    expected.insert(file.name);
    const std::string bytes = testing::bytes_of(dir / file.name).value_or("");
    EXPECT_EQ(bytes.size(), file.size) << file.name;
    EXPECT_EQ(testing::fnv1a(bytes), file.digest) << file.name;
  }
  EXPECT_EQ(testing::names_in(dir.path()), expected);
}

}  // namespace
}  // namespace scenario
