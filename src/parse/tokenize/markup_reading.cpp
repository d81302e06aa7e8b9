#include "parse/tokenize/markup_reading.h"

#include <variant>

#include "error/result.h"
#include "parse/tokenize/line_alone_scan.h"
#include "parse/tokenize/markup_scanner.h"

namespace quarn {

// The reading sees the line and its first line-ending byte only: a construct that goes
// on below has to take that byte, which tells it apart, and a reading that does not is
// the one the whole source gives. So the test costs the line alone, however far the
// construct would run. The count of markup tokens needs the whole reading, never one
// handed over in pieces.
bool append_confined_markup(Tokenizer& t, TokenList& tokens, uint64_t line_stop) {
  LineAloneScan alone(t, line_stop + 1);
  const Status markup = scan_markup_line(t, tokens);
  const bool confined =
      markup && t.offset == line_stop && std::holds_alternative<RawNormal>(t.raw_state);
  if (confined) alone.keep_position();
  return confined;
}

}  // namespace quarn
