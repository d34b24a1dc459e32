/*
 * Drives serve_session in memory. Each test frames an initialize request ahead of its own messages
 * and collects every framed answer the session writes. It then drops the answer to initialize and
 * checks the rest by their shape. Malformed and deeply nested messages, range changes, the source
 * size cap, hover text and snippet completions are covered this way.
 */
#include "lsp/language_server.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "lsp/message_framing.h"

namespace scenario::lsp {
namespace {

using nlohmann::json;

// The messages a session in memory answers, initialized first.
std::vector<json> answers_to(const std::vector<std::string>& bodies, const std::string& capabilities = "{}") {
  // The initialize request has id 0 and carries the given capabilities, so a test can say what its
  // editor takes. It always comes first, so its answer is the one erased below.
  std::string input =
      framed(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":)" + capabilities + "}}");
  for (const std::string& body : bodies) input += framed(body);
  std::vector<json> answers;
  // Each frame the session writes is read back by a fresh FrameParser. Each call is therefore
  // taken to hold one whole framed message, whose body is parsed as JSON.
  serve_session(input, [&answers](std::string_view frame) {
    FrameParser parser;
    parser.add(frame);
    answers.push_back(json::parse(parser.next().body));
  });
  answers.erase(answers.begin());  // the answer to initialize
  return answers;
}

// A document with no file behind it: only its text is read.
const std::string kOpen =
    R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"untitled:1","text":"[generale]\r\nlunghezza percorso, 1000\r\n"}}})";

// Every request uses id 1. Each session here sends at most one request, so answers are told apart
// by their order.
std::string request(const std::string& method, const std::string& params) {
  return R"({"jsonrpc":"2.0","id":1,"method":")" + method + R"(","params":)" + params + "}";
}

// A notification has no id, so it gets no response. Only a logged or shown message can come back
// from it.
std::string notification(const std::string& method, const std::string& params) {
  return R"({"jsonrpc":"2.0","method":")" + method + R"(","params":)" + params + "}";
}

// The first answer of a session: an error's code, a notification's method,
// or "result".
std::string outcome(const json& answer) {
  // The codes are JSON-RPC's: -32602 for invalid params and -32700 for a parse error, as the cases
  // expect.
  if (answer.contains("error")) return std::to_string(answer["error"]["code"].get<int>());
  if (answer.contains("method")) return answer["method"];
  return "result";
}

TEST(LanguageServer, MessagesOfEveryShapeAreAnsweredOrIgnoredWithAWord) {
  const std::string document = R"("textDocument":{"uri":"untitled:1"})";
  // A bad notification should bring back a log message, and a change by range a shown message. A
  // bad request should bring back an error code, and a position far out of range should still get
  // a result. Both nesting cases go past the bound, 86500 arrays deep or 70 inside params, and
  // give -32700.
  const struct {
    const char* what;
    std::string message;
    const char* outcome;
  } cases[] = {
      {"a change with no change", notification("textDocument/didChange", "{" + document + R"(,"contentChanges":[]})"),
       "window/logMessage"},
      {"changes that are no array", notification("textDocument/didChange", "{" + document + R"(,"contentChanges":{}})"),
       "window/logMessage"},
      {"a change that is no object", notification("textDocument/didChange", "{" + document + R"(,"contentChanges":[7]})"),
       "window/logMessage"},
      {"a change of a range",
       notification("textDocument/didChange",
                    "{" + document +
                        R"(,"contentChanges":[{"range":{"start":{"line":0,"character":0},"end":{"line":0,"character":1}},"text":"x"}]})"),
       "window/showMessage"},
      {"an opening without text", notification("textDocument/didOpen", R"({"textDocument":{"uri":"untitled:2"}})"),
       "window/logMessage"},
      {"a URI that is a number", notification("textDocument/didClose", R"({"textDocument":{"uri":7}})"),
       "window/logMessage"},
      {"params that are an array", notification("textDocument/didOpen", "[1]"), "window/logMessage"},
      {"a hover without position", request("textDocument/hover", "{" + document + "}"), "-32602"},
      {"a line that is text", request("textDocument/hover", "{" + document + R"(,"position":{"line":"0","character":0}})"),
       "-32602"},
      {"a negative character",
       request("textDocument/hover", "{" + document + R"(,"position":{"line":0,"character":-1}})"), "-32602"},
      {"a fractional line", request("textDocument/completion", "{" + document + R"(,"position":{"line":0.5,"character":0}})"),
       "-32602"},
      {"a document that is no object", request("textDocument/documentSymbol", R"({"textDocument":"untitled:1"})"),
       "-32602"},
      {"a line far past the end", request("textDocument/completion", "{" + document + R"(,"position":{"line":2147483647,"character":2147483647}})"),
       "result"},
      {"a line past what an int holds",
       request("textDocument/hover", "{" + document + R"(,"position":{"line":9999999999999,"character":0}})"),
       "result"},
      {"arrays nested past the bound", std::string(86500, '[') + std::string(86500, ']'), "-32700"},
      {"objects nested past the bound", R"({"jsonrpc":"2.0","method":"x","params":)" + std::string(70, '[') +
                                            std::string(70, ']') + "}",
       "-32700"},
  };
  // Each case opens the untitled document first, so the message under test meets a document the
  // server holds. Only the first answer is compared.
  for (const auto& c : cases) {
    const std::vector<json> answers = answers_to({kOpen, c.message});
    ASSERT_FALSE(answers.empty()) << c.what;
    EXPECT_EQ(outcome(answers.front()), c.outcome) << c.what << ": " << answers.front();
  }
}

// A document whose changes came as ranges is no longer read: the editor
// shows a text the server does not hold.
TEST(LanguageServer, DocumentChangedByARangeIsDropped) {
  // The last answer is the documentSymbol result. It is empty because the change by range made the
  // server drop the document.
  const std::vector<json> answers = answers_to(
      {kOpen,
       notification("textDocument/didChange",
                    R"({"textDocument":{"uri":"untitled:1"},"contentChanges":[{"range":{"start":{"line":0,"character":0},"end":{"line":0,"character":1}},"text":"x"}]})"),
       request("textDocument/documentSymbol", R"({"textDocument":{"uri":"untitled:1"}})")});
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(answers.back()["result"], json::array());
}

// A source larger than a file may be is refused as the file would be: its
// size is that of the bytes the reader reads, not of the editor's UTF-8.
TEST(LanguageServer, DocumentOverTheSourceCapIsRefused) {
  // kCap is 8 MiB, 8388608 bytes.
  constexpr size_t kCap = 8 * 1024 * 1024;
  std::string accented;
  // The loop adds 8388608 / 4 * 3 = 6291456 two-byte sequences. That is 12582912 UTF-8 bytes, over
  // kCap, but 6291456 bytes in the code page, within it.
  for (size_t i = 0; i < kCap / 4 * 3; ++i) accented += "\xC3\xA8";  // one byte each in the code page
  const struct {
    const char* what;
    std::string text;
    bool refused;
  } cases[] = {
      {"one byte over", std::string(kCap + 1, 'x'), true},
      {"over the cap in UTF-8, within it in the code page", accented, false},
  };
  for (const auto& c : cases) {
    // These sessions open without kOpen. A request follows the opening, so there is an answer even
    // when the opening brings none.
    const std::vector<json> answers = answers_to(
        {notification("textDocument/didOpen", R"({"textDocument":{"uri":"untitled:1","text":")" + c.text + R"("}})"),
         request("textDocument/foldingRange", R"({"textDocument":{"uri":"untitled:1"}})")});
    ASSERT_FALSE(answers.empty()) << c.what;
    // value("method", "") is empty for a plain result, so a result counts as not refused.
    EXPECT_EQ(answers.front().value("method", "") == "window/showMessage", c.refused) << c.what;
  }
}

const std::string kCurve =
    R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"untitled:1","text":"[generale]\r\nlunghezza percorso, 1000\r\n[curve]\r\ncurvad4, 1000, 400\r\n"}}})";

// The search resumes one past each match, so overlapping occurrences are counted too.
size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(LanguageServer, KeywordHoverSaysItsNoteOnce) {
  const std::vector<json> answers = answers_to(
      {kCurve, request("textDocument/hover", R"({"textDocument":{"uri":"untitled:1"},"position":{"line":3,"character":2}})")});
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(occurrences(answers[0]["result"]["contents"]["value"], "an s or S turns it left"), 1u) << answers[0];
}

// Completions are snippets only for an editor that says it takes them.
TEST(LanguageServer, CompletionsAreSnippetsOnlyWhereTheEditorTakesThem) {
  const std::string at_curve = request("textDocument/completion",
                                       R"({"textDocument":{"uri":"untitled:1"},"position":{"line":3,"character":0}})");
  const std::string snippets = R"({"textDocument":{"completion":{"completionItem":{"snippetSupport":true}}}})";
  // The same session runs twice: once with "{}" capabilities and once declaring snippetSupport.
  for (const bool takes_snippets : {false, true}) {
    const std::vector<json> answers = answers_to({kCurve, at_curve}, takes_snippets ? snippets : "{}");
    ASSERT_EQ(answers.size(), 1u);
    size_t snippet_items = 0;
    for (const json& item : answers[0]["result"]) {
      // insertTextFormat 2 is the LSP snippet format. An item must be a snippet exactly when its
      // insertText holds a "${" placeholder.
      const bool snippet = item["insertTextFormat"] == 2;
      EXPECT_EQ(snippet, item["insertText"].get<std::string>().find("${") != std::string::npos) << item;
      snippet_items += snippet ? 1 : 0;
    }
    // With snippets taken, at least one item is a snippet; without them, none is.
    EXPECT_EQ(snippet_items > 0, takes_snippets);
  }
}

}  // namespace
}  // namespace scenario::lsp
