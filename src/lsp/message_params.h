#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lsp/editor_text.h"

// A message's parameters, each read with its type checked: whatever a client
// sends, a missing or mistyped field is said, never dereferenced.

namespace scenario::lsp {

// A parameter that is missing or of another type than the protocol's: a
// request is answered with invalid params, a notification is ignored.
class BadParams : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The deepest a message may nest its arrays and objects. The protocol's
// messages that this server reads nest six levels at most; a bound far above
// that keeps the parse, the copies and the destruction of a message, all
// recursive, far from the end of the stack.
inline constexpr int kDeepestNesting = 64;

// Whether the JSON text nests no deeper than deepest, told by a scan of its
// brackets outside strings before any parse.
bool nesting_within(std::string_view json_text, int deepest);

const nlohmann::json& object_at(const nlohmann::json& object, std::string_view key);
const nlohmann::json& array_at(const nlohmann::json& object, std::string_view key);
const std::string& string_at(const nlohmann::json& object, std::string_view key);
// The boolean at a path of keys; false where any step is missing or of
// another type (a client's capabilities, each optional).
bool flag_at(const nlohmann::json& object, std::initializer_list<std::string_view> path);

// The "position" of a request's params, brought within the text: a line
// past the last is the last, a character past a line's end is its end.
Position position_in(const nlohmann::json& params, const EditorText& text);

}  // namespace scenario::lsp
