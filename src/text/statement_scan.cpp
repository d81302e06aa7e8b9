/*
 * Runs a fresh StatementScanner over the whole text in one feed.
 */
#include "text/statement_scan.h"

namespace quarn {

bool leaves_statement_open(std::string_view text) {
  StatementScanner scanner;
  scanner.feed(text);
  return scanner.continues();
}

}  // namespace quarn
