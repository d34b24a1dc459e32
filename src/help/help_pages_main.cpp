// help_pages PROGRAM DIR: runs PROGRAM for its version, its --help and each
// command's --help, and writes from them into DIR the manual pages
// (man1/PROGRAM.1, man1/PROGRAM-COMMAND.1) and the completion scripts
// (bash/PROGRAM, zsh/_PROGRAM, fish/PROGRAM.fish). The build runs it on the
// scenario it has just linked, so that pages and completions say what the
// program says.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "help/completions.h"
#include "help/help_text.h"
#include "help/manual_page.h"

namespace {

// What `PROGRAM ARGUMENTS` prints on stdout; it must end with status 0.
std::string output_of(const std::filesystem::path& program, const std::string& arguments) {
  const std::string command = "'" + program.string() + "' " + arguments;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot start " + command);
  std::string text;
  char buffer[4096];
  for (size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, read);
  if (::pclose(pipe) != 0) throw std::runtime_error(command + " failed");
  return text;
}

void write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

void write_pages(const std::filesystem::path& program, const std::filesystem::path& dir) {
  using namespace scenario::help;
  const std::string name = program.filename().string();
  std::string version = output_of(program, "--version");
  while (!version.empty() && version.back() == '\n') version.pop_back();
  const HelpText help = parse_help(output_of(program, "--help"));

  std::vector<CommandHelp> commands;
  std::vector<std::string> pages;
  for (const HelpEntry& command : help.commands) {
    const std::string& command_name = command.names.front();
    commands.push_back({command_name, parse_help(output_of(program, command_name + " --help"))});
    pages.push_back(name + "-" + command_name);
  }
  // A command taken out of the program leaves no page behind.
  std::filesystem::remove_all(dir / "man1");
  write(dir / "man1" / (name + ".1"), manual_page(name, version, help, pages));
  for (size_t i = 0; i < commands.size(); ++i) {
    write(dir / "man1" / (pages[i] + ".1"), manual_page(pages[i], version, commands[i].help, {name}));
  }
  write(dir / "bash" / name, bash_completion(name, help, commands));
  write(dir / "zsh" / ("_" + name), zsh_completion(name, help, commands));
  write(dir / "fish" / (name + ".fish"), fish_completion(name, help, commands));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: help_pages PROGRAM DIR\n";
    return 2;
  }
  try {
    write_pages(std::filesystem::absolute(argv[1]), argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "help_pages: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
