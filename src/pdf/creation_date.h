// The creation date a PDF records: the same list gives the same PDF.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace satzpro::pdf {

// The moment the PDF says it was made: SOURCE_DATE_EPOCH (source_date_epoch,
// null when it is not set) when given, otherwise the list file's
// modification time, otherwise (standard input) now. Empty, with the
// reason in error, when SOURCE_DATE_EPOCH is not a count of seconds from
// 1970 to the end of the year 9999.
std::optional<std::time_t> creation_time(const char* source_date_epoch,
                                         std::optional<std::time_t> list_modified, std::time_t now,
                                         std::string& error);

// A moment as the PDF's metadata takes it: ISO 8601 in UTC,
// "YYYY-MM-DDThh:mm:ssZ".
std::string iso8601_utc(std::time_t moment);

}  // namespace satzpro::pdf
