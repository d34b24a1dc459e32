#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "io/file_error.h"
#include "io/replace_file.h"
#include "io/staged_files.h"
#include "support/temp_dir.h"

// What Windows adds to the promises of a switch of files: a file that another
// program holds open (the simulator, with the scenario loaded), and names
// Windows keeps for devices.
namespace scenario {
namespace {

// A handle on the file as another program would hold it: shared for reading,
// as a program that loaded it and keeps it open does.
class HeldOpen {
 public:
  explicit HeldOpen(const std::filesystem::path& file)
      : handle_(CreateFileW(file.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldOpen() { CloseHandle(handle_); }
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

TEST(WindowsFiles, AFileHeldOpenKeepsTheOldSetWholeAndIsNamed) {
  testing::TempDir dir;
  const std::string names[] = {"S_linea.dat", "S_1.sim", "S_1.dat"};
  for (const std::string& name : names) replace_file(dir / name, "old " + name);
  const HeldOpen simulator(dir / "S_1.sim");
  ASSERT_TRUE(simulator.held());

  try {
    StagedFiles set;
    for (const std::string& name : names) set.stage(dir / name).append("new " + name);
    set.publish();
    FAIL() << "a set was switched over a file another program holds open";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code().value(), kHeldOpen);
    EXPECT_NE(std::string(e.what()).find("S_1.sim"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("another program holds it open"), std::string::npos) << e.what();
  }
  for (const std::string& name : names) EXPECT_EQ(testing::bytes_of(dir / name), "old " + name) << name;
  EXPECT_EQ(testing::names_in(dir.path()).size(), std::size(names)) << "a temporary was left";
}

TEST(WindowsFiles, NamesWindowsKeepsAreRefusedBeforeAnyCall) {
  const char* const kRefused[] = {"CON", "con.txt", "NUL.dat", "COM1", "lpt9.sim", "AUX", "S_1.dat.", "S_1.dat "};
  testing::TempDir dir;
  for (const char* name : kRefused) {
    try {
      replace_file(dir / name, "bytes");
      ADD_FAILURE() << name << " was written";
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code().value(), kReservedName) << name << ": " << e.what();
    }
  }
  EXPECT_TRUE(testing::names_in(dir.path()).empty());
}

TEST(WindowsFiles, NamesThatOnlyLookLikeDevicesAreTaken) {
  const char* const kTaken[] = {"CONSOLE.txt", "COM0.dat", "NULL", "S_COM1.dat", "LPT10"};
  testing::TempDir dir;
  for (const char* name : kTaken) {
    replace_file(dir / name, "bytes");
    EXPECT_EQ(testing::bytes_of(dir / name), "bytes") << name;
  }
}

}  // namespace
}  // namespace scenario
