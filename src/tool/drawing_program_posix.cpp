/*
 * Replaces the running process with the drawing program that sits beside this executable, passing
 * it the same arguments; the function returns only when the exec fails.
 */
#include "tool/drawing_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "io/system_files.h"
#include "tool/commands.h"
#include "tool/diagnostic.h"

namespace scenario::tool {

int hand_to_drawing_program(char** argv) {
  const std::filesystem::path self = system_files::running_program();
  const std::string program = (self.parent_path() / kDrawingProgram).string();
  // Both stream layers are flushed first, because execv discards the process's buffers and any
  // unwritten output would be lost.
  std::cout.flush();
  std::fflush(nullptr);
  argv[0] = const_cast<char*>(program.c_str());
  ::execv(program.c_str(), argv);
  // errno is saved at once, since building and writing the message may change it.
  const int error = errno;
  std::cerr << command_message("render", "internal error: cannot start the drawing program " + program + ": " +
                                             std::strerror(error));
  return kInternalError;
}

}  // namespace scenario::tool
