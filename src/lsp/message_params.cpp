/*
 * Reads the members of a message's params, checking each one's type and throwing BadParams with a
 * text that names the key. member is the check behind object_at, array_at and string_at, and its
 * result points into the object it was given. count_at reads a position's line and character, and
 * position_in clamps them to the text. nesting_within scans the raw text before any parse.
 */
#include "lsp/message_params.h"

#include <algorithm>
#include <limits>

namespace scenario::lsp {
namespace {

using nlohmann::json;

// The object is tested, then the key's presence, then its type, which must match exactly.
const json& member(const json& object, std::string_view key, json::value_t type, std::string_view type_name) {
  if (!object.is_object()) throw BadParams("the parameters holding " + std::string(key) + " are not an object");
  const auto found = object.find(key);
  if (found == object.end()) throw BadParams("the parameter " + std::string(key) + " is missing");
  if (found->type() != type) throw BadParams("the parameter " + std::string(key) + " is not " + std::string(type_name));
  return *found;
}

// A line or character: a whole number from 0 on, as large as an int holds.
int count_at(const json& object, std::string_view key) {
  if (!object.is_object()) throw BadParams("the position is not an object");
  const auto found = object.find(key);
  // nlohmann's is_number_integer holds for signed and unsigned numbers alike; 3.0 is refused, as
  // are negatives.
  if (found == object.end() || !found->is_number_integer() || *found < 0) {
    throw BadParams("the position's " + std::string(key) + " is not a whole number from 0 on");
  }
  // Values past an int are clamped: 5000000000 becomes 2147483647, and position_in then brings it
  // within the text.
  if (found->is_number_unsigned()) {
    return static_cast<int>(std::min<uint64_t>(found->get<uint64_t>(), std::numeric_limits<int>::max()));
  }
  return static_cast<int>(std::min<int64_t>(found->get<int64_t>(), std::numeric_limits<int>::max()));
}

}  // namespace

bool nesting_within(std::string_view json_text, int deepest) {
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < json_text.size(); ++i) {
    const char c = json_text[i];
    if (in_string) {
      // A backslash skips the next character, so \" inside a string does not end it.
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) return false;
    } else if (c == ']' || c == '}') {
      // Closers without openers only lower the depth; only depth past deepest refuses the text.
      // "[[1]]" reaches 2.
      --depth;
    }
  }
  return true;
}

const json& object_at(const json& object, std::string_view key) {
  return member(object, key, json::value_t::object, "an object");
}

const json& array_at(const json& object, std::string_view key) {
  return member(object, key, json::value_t::array, "an array");
}

const std::string& string_at(const json& object, std::string_view key) {
  return member(object, key, json::value_t::string, "a string").get_ref<const std::string&>();
}

bool flag_at(const json& object, std::initializer_list<std::string_view> path) {
  const json* at = &object;
  for (const std::string_view key : path) {
    if (!at->is_object()) return false;
    const auto found = at->find(key);
    if (found == at->end()) return false;
    at = &*found;
  }
  return at->is_boolean() && at->get<bool>();
}

Position position_in(const json& params, const EditorText& text) {
  const json& position = object_at(params, "position");
  const int line = std::min(count_at(position, "line"), text.line_count() - 1);
  return text.position(line, text.byte_column({line, count_at(position, "character")}));
}

}  // namespace scenario::lsp
