/*
 * Rounds a double the way a decimal type would, working on printed digits instead of binary
 * arithmetic. The value is first printed with the requested significant digits, then cut at
 * DecimalPlaceLimit places with ties to even, and the digit text is parsed back into a double. The
 * two roundings happen in that order, so the second one sees only the digits the first one left.
 */
#include "core/analytics/ev_param.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Kestrum::AppEvent {

namespace {
constexpr double DECIMAL_MAX = 79228162514264337593543950335.0;
}

std::optional<double> EvParam::RoundDecimal(double value, int significantDigits) {
  if (!std::isfinite(value) || std::fabs(value) > DECIMAL_MAX) return std::nullopt;
  if (value == 0.0) return 0.0;
  // "d.ddddde±x": the decimal the value converts to, digit by digit.
  char text[64];
  std::snprintf(text, sizeof text, "%.*e", significantDigits - 1, value);
  const bool negative = text[0] == '-';
  const char* p = text + (negative ? 1 : 0);
  std::string digits;
  while (*p != 'e') {
    if (*p != '.') digits.push_back(*p);
    ++p;
  }
  // p stops on the 'e', so the text after it is the signed exponent.
  const int exponent = std::atoi(p + 1);
  // Digit i stands for 10^(exponent - i); keep the digits down to 10^-DecimalPlaceLimit.
  const int keep = exponent + 1 + DecimalPlaceLimit;
  // For 0.1234565 at 7 digits the exponent is -1 and keep is 6: kept is 123456, rest is 5, and the
  // even 6 stays, giving 0.123456.
  if (keep < static_cast<int>(digits.size())) {
    // The first digit lies at least two places below the last kept one, so the value cannot round
    // up to 0.000001.
    if (keep < 0) return 0.0;
    std::string kept = digits.substr(0, keep);
    const std::string rest = digits.substr(keep);
    bool up = false;
    if (rest[0] > '5') {
      up = true;
    } else if (rest[0] == '5') {
      const bool moreThanHalf = rest.find_first_not_of('0', 1) != std::string::npos;
      const bool lastOdd = !kept.empty() && (kept.back() - '0') % 2 == 1;
      up = moreThanHalf || lastOdd;
    }
    int shift = 0;
    if (up) {
      int i = static_cast<int>(kept.size()) - 1;
      while (i >= 0 && kept[i] == '9') kept[i--] = '0';
      if (i >= 0) {
        ++kept[i];
      } else {
        // All kept digits were 9, or none were kept: 0.9999996 becomes 1000000 with the exponent
        // raised by one, which is 1.
        kept.insert(kept.begin(), '1');
        shift = 1;
      }
    }
    if (kept.empty()) return 0.0;
    std::string out = std::string(negative ? "-" : "") + kept[0] + "." + kept.substr(1) + "e" +
                      std::to_string(exponent + shift);
    return std::strtod(out.c_str(), nullptr);
  }
  return std::strtod(text, nullptr);
}

}  // namespace Kestrum::AppEvent
