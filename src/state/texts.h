// Every text the program shows on the screen or writes into its files, byte
// for byte (CP437); the lines on standard error, and the screen line that
// repeats one of them, are in face/messages.h.
#pragma once

#include <string_view>

namespace satzpro {

// The numbers of the error-log entries; each has its text below.
enum class error_number {
  command_order = 1,       // a command where it may not stand
  command_parameter = 2,   // a command parameter out of range
  included_file_name = 3,  // an included file that cannot be read
  document_file = 4,       // the document cannot be opened for a copy
};

}  // namespace satzpro

namespace satzpro::texts {

// Screen: title, closing line and failure screens.
inline constexpr std::string_view title_line =
    "SATZPRO - Schriftsatzwerkzeugkasten      Version 1.0";
inline constexpr std::string_view credit_line = "Textsatz fuer Drucklisten";
inline constexpr std::string_view notice_line =
    "Dokument, Listendatei und Fehlerprotokoll werden abgefragt. ";
static_assert(title_line.size() == 52 && credit_line.size() == 25 && notice_line.size() == 60);
inline constexpr std::string_view closing_line =
    "SATZPRO - Programmende                              ";
static_assert(closing_line.size() == 52);
inline constexpr std::string_view fatal_missing = "SATZPRO: fatal error(object not found): ";
inline constexpr std::string_view io_failure = "I/O-FEHLER(SATZPRO)";
inline constexpr std::string_view io_list_file = "FILE-SOUTFCB1: ";
inline constexpr std::string_view io_error_log = "FILE-SOUTFCB2: ";
inline constexpr std::string_view io_outline_file = "FILE-SOUTFCB3: ";

// Error log texts (0x84 is the CP437 a-umlaut).
inline constexpr std::string_view error_001 = "unzul\x84ssige  Kommandoreihenfolge";
inline constexpr std::string_view error_002 = "unzul\x84ssiger Kommandoparameter";
inline constexpr std::string_view error_003 = "unzul\x84ssiger Dateiname 2";
inline constexpr std::string_view error_004 = "Dateifehler  Dateiname 1";
inline constexpr std::string_view error_other = "undefinierter Fehlertyp";

// The text of error `n`; a number without a text of its own gets
// error_other.
constexpr std::string_view error_text(error_number n) {
  constexpr std::string_view by_number[] = {error_other, error_001, error_002, error_003,
                                            error_004};
  const int i = static_cast<int>(n);
  return i >= 1 && i <= 4 ? by_number[i] : error_other;
}

// Error log header pieces.
inline constexpr std::string_view log_program = " SATZPRO ";
inline constexpr std::string_view log_version = " V   1.0 ";
inline constexpr std::string_view log_title = "       F e h l e r p r o t o k o l l      ";
inline constexpr std::string_view log_date = " Datum: ";
inline constexpr std::string_view log_time = " Zeit : ";
inline constexpr std::string_view log_columns_1 =
    "Fehler- Zeile   Zeile   Kommando        Fehlertext";
inline constexpr std::string_view log_columns_2 = " nummer Datei 1 Datei 2";

// Dialog texts.
inline constexpr std::string_view prompt_document = "Document file-name [.DOC]: ";
inline constexpr std::string_view prompt_list = "List file-name [";
inline constexpr std::string_view prompt_error = "Error file-name [";
inline constexpr std::string_view document_invalid = "Dokument file-name invalid; please re-enter";
inline constexpr std::string_view list_refused =
    "List file-name would replace a document (.DOC); please re-enter";
inline constexpr std::string_view error_log_refused =
    "Error file-name would replace a document (.DOC); please re-enter";

}  // namespace satzpro::texts
