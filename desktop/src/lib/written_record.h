#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "lib/api_error.h"

namespace qv {

// A record that a page receives with its members in their declared order. A Json object keeps
// its members sorted by name, so such a record travels as its finished text inside a binary
// value of a subtype of its own, and is written out as that text where an answer or an event
// goes to a page. A written record is a whole answer or event payload, never part of one.
[[nodiscard]] Json written_record(std::initializer_list<std::pair<std::string_view, Json>> members);
[[nodiscard]] bool is_written_record(const Json& value);

// The JSON text a page receives for `value` (text that is not UTF-8 replaced, as in every
// answer); a written record as its members were given.
[[nodiscard]] std::string page_text(const Json& value);
// The value a page reads from `value`: a written record parsed back into an object.
[[nodiscard]] Json page_value(const Json& value);

}  // namespace qv
