// URLEncoder and URLDecoder: the percent-encoding of request queries.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

namespace URLEncoder {

/// A blank becomes "+" and "*-._" stay. All else is escaped, letters and digits too: the service protocol expects it.
String Encode(const String& text, const String& encoding = "UTF-8");

}  // namespace URLEncoder

namespace URLDecoder {

/// An escape that is cut short or not hexadecimal throws.
String Decode(const String& text, const String& encoding = "UTF-8");

}  // namespace URLDecoder
}  // namespace quorvel
