/*
 * Serves the language server protocol over framed JSON-RPC messages. Each frame is checked and
 * parsed, then sent on as a request, which always gets a result or an error, or as a notification,
 * which opens, changes or closes a document and gets no answer. Edits only mark the changed
 * document's path; check_changed later reads every scenario pair holding a marked path, publishes
 * its diagnostics and keeps the reading for hovers. Requests other than initialize are refused
 * until initialize has come, and after shutdown only exit is taken. serve_language runs this on a
 * file descriptor, checking when the editor pauses; serve_session runs it on bytes in memory,
 * checking after each message.
 */
#include "lsp/language_server.h"

#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "lsp/completion.h"
#include "lsp/formatting.h"
#include "lsp/hover.h"
#include "lsp/editor_stream.h"
#include "lsp/message_framing.h"
#include "lsp/message_params.h"
#include "lsp/open_documents.h"
#include "lsp/outline.h"
#include "lsp/published_diagnostics.h"
#include "reader/memorizza_dati.h"
#include "reader/read_sources.h"

namespace scenario::lsp {
namespace {

using nlohmann::json;

// Typing is checked once the editor has been quiet this long.
constexpr std::chrono::milliseconds kQuietBeforeCheck{150};
// With nothing to check the server still looks up now and then.
constexpr std::chrono::milliseconds kIdleWait{1000};

// The protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
constexpr int kServerNotInitialized = -32002;

// The protocol's TextDocumentSyncKind Full, so each change carries the whole text, and its
// MessageType Error.
constexpr int kFullSync = 1;
constexpr int kErrorMessage = 1;

// The requests about one document.
enum class Request { kHover, kCompletion, kSymbols, kFolding, kFormatting };
// A transparent comparator, so lookups need not build a key of the map's own type.
const std::map<std::string, Request, std::less<>> kDocumentRequests = {
    {"textDocument/hover", Request::kHover},
    {"textDocument/completion", Request::kCompletion},
    {"textDocument/documentSymbol", Request::kSymbols},
    {"textDocument/foldingRange", Request::kFolding},
    {"textDocument/formatting", Request::kFormatting},
};

// UTF-16 positions and full-text sync are what position_in and whole_text take; ',' and '[' open
// completion as they are typed.
json capabilities() {
  return {{"positionEncoding", "utf-16"},
          {"textDocumentSync", {{"openClose", true}, {"change", kFullSync}}},
          {"hoverProvider", true},
          {"completionProvider", {{"triggerCharacters", {",", "["}}}},
          {"documentSymbolProvider", true},
          {"foldingRangeProvider", true},
          {"documentFormattingProvider", true}};
}

// A request's id may be a number or a string; anything else makes it no request.
bool valid_id(const json& id) { return id.is_string() || id.is_number_integer(); }

// Holds one session's state: the initialize and shutdown flags, the open documents, the paths
// waiting for a check and the readings kept for hovers.
class LanguageServer {
 public:
  explicit LanguageServer(FrameOutput output) : output_(std::move(output)) {}

  // Returns false once the client has said exit.
  bool take(const Frame& frame) {
    // A frame that could not be read has no id to answer to, so the error goes out with a null id
    // and the session goes on.
    if (frame.kind == Frame::Kind::kBadFrame) {
      send_error(nullptr, kParseError, "Parse error: " + frame.body);
      return true;
    }
    if (!nesting_within(frame.body, kDeepestNesting)) {
      send_error(nullptr, kParseError,
                 "Parse error: the message nests deeper than the " + std::to_string(kDeepestNesting) +
                     " levels the server reads");
      return true;
    }
    // With no callback and exceptions off, a text that is not JSON yields a discarded value
    // instead of throwing.
    const json message = json::parse(frame.body, nullptr, false);
    if (message.is_discarded()) {
      send_error(nullptr, kParseError, "Parse error: the message is not JSON");
      return true;
    }
    return take(message);
  }

  // The set is emptied by the swap before any check runs, so checks_waiting is false afterwards. A
  // pair holding two changed paths is read once for each of them.
  void check_changed() {
    std::set<std::filesystem::path> changed;
    changed.swap(changed_);
    for (const std::filesystem::path& path : changed) {
      for (const ScenarioPair& pair : documents_.pairs_holding(path)) check(pair);
    }
  }

  bool checks_waiting() const { return !changed_.empty(); }
  // 0 only when a shutdown request came before exit or the end of input.
  int exit_status() const { return shutdown_ ? 0 : 1; }

 private:
  bool take(const json& message) {
    // A message with an id that is neither a number nor a string is refused whole; its id is
    // echoed only when valid, else null.
    const bool has_id = message.is_object() && message.contains("id");
    if (!message.is_object() || !message.contains("method") || !message["method"].is_string() ||
        (has_id && !valid_id(message["id"]))) {
      // A response to a request of ours would have no method: the server sends none.
      if (message.is_object() && (message.contains("result") || message.contains("error"))) return true;
      send_error(has_id && valid_id(message["id"]) ? message["id"] : json(nullptr), kInvalidRequest,
                 "Invalid request: a message needs a method, and a request an id that is a number or a string");
      return true;
    }
    const std::string method = message["method"];
    const json params = message.contains("params") ? message["params"] : json::object();
    // Exit is tested before the initialize and shutdown checks, so it ends the session at any
    // point, even when it comes with an id.
    if (method == "exit") return false;
    // A message without an id is a notification: it is never answered, even when its params are
    // wrong.
    if (!has_id) {
      notice(method, params);
      return true;
    }
    answer(message["id"], method, params);
    return true;
  }

  // The checks run in order: after shutdown, every request gets invalid request; before
  // initialize, any request but initialize gets -32002. BadParams becomes invalid params and
  // ProgramFault internal error; other exceptions are not caught here.
  void answer(const json& id, const std::string& method, const json& params) {
    if (shutdown_) return send_error(id, kInvalidRequest, "the server is shut down: only exit is taken");
    if (!initialized_ && method != "initialize") return send_error(id, kServerNotInitialized, "the server is not initialized");
    try {
      const std::optional<json> result = respond(method, params);
      if (!result) return send_error(id, kMethodNotFound, "method not found: " + method);
      send({{"jsonrpc", "2.0"}, {"id", id}, {"result", *result}});
    } catch (const BadParams& bad) {
      send_error(id, kInvalidParams, std::string("invalid params: ") + bad.what());
    } catch (const ProgramFault& fault) {
      send_error(id, kInternalError, std::string("internal error: ") + fault.what());
    }
  }

  std::optional<json> respond(const std::string& method, const json& params) {
    // A second initialize is answered again and reads the snippet flag anew.
    if (method == "initialize") {
      initialized_ = true;
      snippets_ = flag_at(params, {"capabilities", "textDocument", "completion", "completionItem", "snippetSupport"});
      return json{{"capabilities", capabilities()}, {"serverInfo", {{"name", "scenario"}, {"version", SCENARIO_VERSION}}}};
    }
    if (method == "shutdown") {
      shutdown_ = true;
      // The protocol's result for shutdown is null.
      return json(nullptr);
    }
    const auto document_request = kDocumentRequests.find(method);
    if (document_request == kDocumentRequests.end()) return std::nullopt;
    // A missing textDocument or uri throws BadParams, which answer turns into invalid params. An
    // unopened document gets null for a hover and an empty list otherwise.
    const OpenDocument* document = documents_.find(string_at(object_at(params, "textDocument"), "uri"));
    // A document the editor has not opened has nothing to show.
    if (document == nullptr) return document_request->second == Request::kHover ? json(nullptr) : json::array();
    switch (document_request->second) {
      case Request::kHover:
        return hover(*document, position_in(params, document->text));
      case Request::kCompletion:
        return completion_items(document->text, position_in(params, document->text), document->source, snippets_);
      case Request::kSymbols:
        return document_symbols(document->text, document->source);
      case Request::kFolding:
        return folding_ranges(document->text);
      case Request::kFormatting:
        return formatting_edits(document->text, document->source);
    }
    // Reached only if the enum held a value outside its five enumerators.
    return std::nullopt;
  }

  json hover(const OpenDocument& document, Position position) {
    // A hover reads the scenario as it stands, not as it stood before the last keystroke.
    if (checks_waiting()) check_changed();
    const auto reading = readings_.find(document.path);
    // A document with no path, or one never read, has no reading; its hover still gives the schema
    // text, without route facts.
    const RouteModel* scenario = reading == readings_.end() ? nullptr : &reading->second->scenario;
    const std::optional<std::string> text = hover_text(document.text, position, document.source, scenario);
    // A null result tells the client there is nothing to show.
    if (!text) return nullptr;
    return {{"contents", {{"kind", "markdown"}, {"value", *text}}}};
  }

  void notice(const std::string& method, const json& params) {
    // Notifications before initialize or after shutdown are dropped, as are methods other than the
    // three below.
    if (!initialized_ || shutdown_) return;
    try {
      if (method == "textDocument/didOpen") {
        const json& document = object_at(params, "textDocument");
        open(string_at(document, "uri"), string_at(document, "text"));
      } else if (method == "textDocument/didChange") {
        const std::string& uri = string_at(object_at(params, "textDocument"), "uri");
        if (const std::optional<std::string> text = whole_text(uri, array_at(params, "contentChanges"))) open(uri, *text);
      } else if (method == "textDocument/didClose") {
        close(string_at(object_at(params, "textDocument"), "uri"));
      }
    } catch (const BadParams& bad) {
      // Notifications cannot be answered, so bad params are only logged.
      log_message(std::string("scenario lsp: a notification ") + method + " was ignored: " + bad.what());
    }
  }

  // The text a change leaves. The server takes whole texts only, as its
  // capabilities say: it holds the Windows-1252 bytes the reader reads, where
  // a character the code page lacks is one '?', so an edit of a range in the
  // editor's UTF-16 places could not be applied to them exactly. A client
  // that sends a range anyway is told, and the document is dropped rather
  // than checked as a text the editor does not show.
  std::optional<std::string> whole_text(const std::string& uri, const json& changes) {
    // With an empty list, back() below would have no element to read.
    if (changes.empty()) throw BadParams("the parameter contentChanges holds no change");
    for (const json& change : changes) {
      if (change.is_object() && change.contains("range")) {
        show_message("scenario lsp: a change of " + uri +
                     " came as an edit of a range, and this server takes whole texts only: the document is no "
                     "longer checked until it is opened again");
        close(uri);
        return std::nullopt;
      }
    }
    // Under full sync each change holds the whole text, so only the last one counts.
    return string_at(changes.back(), "text");
  }

  // A document's text, refused like a file when its bytes, as the reader
  // reads them, are more than a source may hold.
  void open(const std::string& uri, const std::string& utf8) {
    EditorText text = EditorText::from_utf8(utf8);
    // The limit applies to the Windows-1252 bytes the reader reads, not to the UTF-8 the editor
    // sent; the message gives it in whole MiB, the division rounding down.
    if (text.bytes().size() > kLargestSource) {
      show_message("scenario lsp: " + uri + " is larger than the " + std::to_string(kLargestSource / (1024 * 1024)) +
                   " MiB a source may be: it is not read");
      // Dropping the document keeps an older text of it from being checked, and clears its
      // diagnostics.
      close(uri);
      return;
    }
    documents_.open(uri, std::move(text));
    changed(uri);
  }

  void changed(const std::string& uri) {
    // A document without a path is never marked, so it is never checked.
    if (const OpenDocument* document = documents_.find(uri); document != nullptr && !document->path.empty()) {
      changed_.insert(document->path);
    }
  }

  void close(const std::string& uri) {
    const OpenDocument* document = documents_.find(uri);
    if (document == nullptr) return;
    // The path is copied first: document points into documents_, which close changes.
    const std::filesystem::path path = document->path;
    documents_.close(uri);
    // Publishing an empty list clears the editor's diagnostics for the closed document.
    send_notification("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", json::array()}});
    // The pairs holding the path are marked so they are read again without the closed buffer.
    if (!path.empty()) changed_.insert(path);
  }

  // One reading is shared by every path the pair publishes for. A ProgramFault is shown, and the
  // readings kept from before stay as they were.
  void check(const ScenarioPair& pair) {
    std::shared_ptr<const PairReading> reading;
    try {
      reading = std::make_shared<const PairReading>(read_pair(pair, documents_.buffers_of(pair)));
    } catch (const ProgramFault& fault) {
      show_message(std::string("scenario lsp: internal error: ") + fault.what() +
                   "\nThis is a fault of the program, not of the scenario; please report it with the sources.");
      return;
    }
    for (auto& [path, diagnostics] : published_diagnostics(*reading)) {
      readings_[path] = reading;
      send_notification("textDocument/publishDiagnostics",
                        {{"uri", documents_.uri_of(path)}, {"diagnostics", std::move(diagnostics)}});
    }
  }

  void show_message(const std::string& text) {
    send_notification("window/showMessage", {{"type", kErrorMessage}, {"message", text}});
  }

  void log_message(const std::string& text) {
    send_notification("window/logMessage", {{"type", kErrorMessage}, {"message", text}});
  }

  void send_notification(const std::string& method, json params) {
    send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
  }

  void send_error(const json& id, int code, const std::string& text) {
    send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", text}}}});
  }

  void send(const json& message) {
    // No indentation and no ASCII escaping, and bytes that are not valid UTF-8 are replaced
    // instead of making dump throw.
    output_(framed(message.dump(-1, ' ', false, json::error_handler_t::replace)));
  }

  FrameOutput output_;
  bool initialized_ = false;
  bool shutdown_ = false;
  bool snippets_ = false;  // whether the editor takes completions as snippets
  OpenDocuments documents_;
  // Paths waiting for a check, each once.
  std::set<std::filesystem::path> changed_;
  // The latest reading each source was published from, for hovers.
  std::map<std::filesystem::path, std::shared_ptr<const PairReading>> readings_;
};

}  // namespace

// Waits kQuietBeforeCheck while checks are pending, else kIdleWait. A kQuiet frame means the
// editor sent nothing whole in that time, so the pending checks run: a keystroke followed by 150
// ms of silence is checked. The end of input returns 1 unless shutdown came first.
int serve_language(int in_fd, int out_fd) {
  survive_a_closed_client();
  FrameReader reader(in_fd);
  LanguageServer server([out_fd](std::string_view frame) { write_all(out_fd, frame); });
  for (;;) {
    const Frame frame = reader.next(server.checks_waiting() ? kQuietBeforeCheck : kIdleWait);
    if (frame.kind == Frame::Kind::kEnd) return server.exit_status();
    if (frame.kind == Frame::Kind::kQuiet) {
      server.check_changed();
      continue;
    }
    if (!server.take(frame)) return server.exit_status();
  }
}

// The parser gives kQuiet once the input holds no more whole frames, which ends the session; a
// partial frame at the end is left unread.
int serve_session(std::string_view input, const FrameOutput& output) {
  FrameParser parser;
  parser.add(input);
  LanguageServer server(output);
  for (Frame frame = parser.next(); frame.kind != Frame::Kind::kQuiet; frame = parser.next()) {
    if (!server.take(frame)) return server.exit_status();
    server.check_changed();
  }
  return server.exit_status();
}

}  // namespace scenario::lsp
