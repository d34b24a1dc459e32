/*
 * Entry point of the scenario tool. It prepares the standard streams, takes the command line's
 * words from command_line_words and builds a null-terminated argv over them. It then hands that
 * argv to run_command_line, with the language server as the one extra command and a renderer that
 * passes drawing on to the drawing program.
 */
#include <unistd.h>

#include <string>
#include <vector>

#include "lsp/language_server.h"
#include "tool/commands.h"
#include "tool/drawing_program.h"
#include "tool/terminal.h"

int main(int argc, char** argv_as_given) {
  scenario::tool::prepare_standard_streams();
  std::vector<std::string> words = scenario::tool::command_line_words(argc, argv_as_given);
  std::vector<char*> pointers;
  // The pointers point into the strings held by words, so neither vector may grow or be destroyed
  // while argv is in use; both live until main returns.
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  char** const argv = pointers.data();
  const scenario::tool::ExtraCommand language_server{
      "lsp", "Serve the language server protocol on stdin and stdout, for editors",
      "Serves both sources of a scenario as a pair (SCENARIO_linea.txt and SCENARIO_TRAIN-.txt): diagnostics as\n"
      "check lists them on every change, hover on fields, completion of records, sections and fields, the\n"
      "outline and formatting. An editor starts it; see the README for the set-up of Neovim and VS Code.",
      [] { return scenario::lsp::serve_language(STDIN_FILENO, STDOUT_FILENO); }};
  // The renderer ignores the request and passes the whole command line on, so the drawing program
  // parses it again for itself.
  const auto draw_elsewhere = [argv](const scenario::tool::RenderRequest&) {
    return scenario::tool::hand_to_drawing_program(argv);
  };
  return scenario::tool::run_command_line(argc, argv, draw_elsewhere, {&language_server, 1});
}
