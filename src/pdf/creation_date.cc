/*
 * Chooses the moment a PDF records as its creation and writes it as UTC text. A given
 * SOURCE_DATE_EPOCH decides alone: if it is malformed the result is an error, not a fall back to
 * the list's time.
 */
#include "pdf/creation_date.h"

#include <array>

#include "face/messages.h"

namespace satzpro::pdf {

namespace {

// 9999-12-31T23:59:59Z, the last moment the date's four year digits hold.
constexpr long long last_moment = 253402300799LL;

}  // namespace

std::optional<std::time_t> creation_time(const char* source_date_epoch,
                                         std::optional<std::time_t> list_modified, std::time_t now,
                                         std::string& error) {
  if (source_date_epoch == nullptr) return list_modified ? *list_modified : now;
  const std::string text = source_date_epoch;
  long long seconds = 0;
  // Twelve digits are as many as last_moment has, so the sum below cannot overflow a long long;
  // the comparison afterwards refuses 253402300800 and above.
  bool valid = !text.empty() && text.size() <= 12;
  for (char c : text) {
    if (c < '0' || c > '9') valid = false;
    if (valid) seconds = seconds * 10 + (c - '0');
  }
  if (!valid || seconds > last_moment) {
    error = face::text(face::message::bad_source_date_epoch, {text});
    return std::nullopt;
  }
  return static_cast<std::time_t>(seconds);
}

std::string iso8601_utc(std::time_t moment) {
  std::tm parts{};
  gmtime_r(&moment, &parts);
  std::array<char, 32> text{};
  // strftime returns the length without the closing null, which is the count the string
  // constructor needs.
  return {text.data(), std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &parts)};
}

}  // namespace satzpro::pdf
