#include "fuzz/run_input.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/fake_platform.h"
#include "run/run_frame.h"

namespace satzpro::fuzz {

namespace {

// Above this many work units an input is too costly to finish in a fuzzing
// run; it is stopped and not judged.
constexpr std::size_t practical_cap = 4'000'000;
// Up to this bound the output is kept in memory and checked.
constexpr std::size_t keep_cap = 500'000;

// Rows of the largest page (header, body and footer together).
constexpr std::size_t max_page_rows = 160;

struct stopped {};  // the practical cap ended the run

[[noreturn]] void finding(const char* what, const std::string& detail) {
  std::fprintf(stderr, "finding: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
  std::fflush(stderr);
  std::abort();
}

std::size_t count_of(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// Output lines a single input line can make at most: "..EZ=" up to 999
// empty lines, "..ES=" up to 99 pages, any other line at most one output
// line per character (the narrowest fill width) plus a heading's spacing.
std::size_t output_lines_bound(std::string_view input) {
  std::size_t lines = input.size() + 2;
  std::size_t ez = count_of(input, "..EZ=");
  std::size_t es = count_of(input, "..ES=");
  return lines * 260 + ez * 1000 + es * 100;
}

// The list file is a sequence of rows, each optionally led by a form feed
// and ended by CR LF; no CR or LF stands anywhere else.
void check_list_file(const std::string& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == '\r' && (i + 1 == list.size() || list[i + 1] != '\n'))
      finding("list file has a CR without LF", "offset " + std::to_string(i));
    if (list[i] == '\n' && (i == 0 || list[i - 1] != '\r'))
      finding("list file has an LF without CR", "offset " + std::to_string(i));
  }
  if (!list.empty() && list.back() != '\n') finding("list file ends inside a row", "");
}

// The error log is a form feed, 72 bytes and CR, then LF, 72 bytes and CR
// for every further record.
void check_error_log(const std::string& log) {
  if (log.empty()) return;
  if (log.size() % 74 != 0 || log[0] != '\f') finding("error log is not made of records", "");
  for (std::size_t at = 0; at < log.size(); at += 74) {
    if (at > 0 && log[at] != '\n') finding("error log record not led by LF", "");
    if (log[at + 73] != '\r') finding("error log record not ended by CR", "");
  }
}

}  // namespace

std::size_t work_bound(std::string_view document, std::string_view included) {
  const std::size_t passes = document.find("..AK=") == std::string_view::npos ? 1 : 99;
  const std::size_t inclusions = count_of(document, "..ED=");
  // Lines one pass can deliver: the document, and the included file once
  // per include command.
  const std::size_t out_doc = output_lines_bound(document);
  const std::size_t out_inc = output_lines_bound(included);
  const std::size_t out_lines = out_doc + inclusions * out_inc;
  // Every output line may end a page; the end of a pass adds the index
  // (350 keywords of up to 50 pages) and the contents (250 entries).
  const std::size_t pages = out_lines + 350 * 60 + 250 * 2 + 10;
  const std::size_t rows = pages * max_page_rows;
  // Reads: every byte once per pass (and per inclusion), a call per buffer
  // fill and the end; writes: one call per buffer of at least one row, and
  // one per error-log record (at most three per input line plus a header).
  const std::size_t bytes = document.size() + inclusions * included.size();
  const std::size_t log_records = 3 * (document.size() + inclusions * (included.size() + 2)) + 20;
  const std::size_t per_pass = 2 * bytes + 4 * (inclusions + 2) + rows * 2 + log_records + 50;
  return passes * per_pass + 100;
}

namespace {

// One run of the program on the document and included file, judged by
// every promise above.
void run_once(std::string_view document, std::string_view included, bool has_included,
              const run_options& options, std::size_t read_chunk) {
  platform::fake_platform sys;
  sys.set_command_line("T.DOC T.LST T.FHL");
  sys.add_file("T.DOC", std::string(document));
  if (has_included) sys.add_file("I.DOC", std::string(included));
  sys.set_read_chunk(read_chunk);
  const std::size_t bound = work_bound(document, included);
  const bool judged = bound <= practical_cap;
  sys.set_keep_output(bound <= keep_cap);
  sys.set_work_budget(judged ? bound : practical_cap, [&](const platform::work_count& w) {
    if (!judged) throw stopped{};
    finding("run exceeds its work bound",
            "bound " + std::to_string(bound) + ", read calls " + std::to_string(w.read_calls) +
                ", bytes read " + std::to_string(w.bytes_read) + ", write calls " +
                std::to_string(w.write_calls) + ", list rows " + std::to_string(w.list_rows) +
                ", opens " + std::to_string(w.opens));
  });

  int code = 0;
  try {
    code = run::run_program(sys, options);
  } catch (const stopped&) {
    return;
  }
  if (code != 0 && code != 1) finding("exit code is neither 0 nor 1", std::to_string(code));
  if (sys.file("T.DOC") != document) finding("the document was changed", "");
  if (has_included && sys.file("I.DOC") != included) finding("the included file was changed", "");
  for (auto f : {platform::file_id::list, platform::file_id::error_log})
    if (sys.is_open(f)) finding("an output file is still open after the run", "");
  if (code == 0) {
    for (auto f : {platform::file_id::document, platform::file_id::included})
      if (sys.is_open(f)) finding("an input file is still open after an orderly run", "");
    if (!sys.has_file("T.LST")) finding("orderly run without a list file", "");
    check_list_file(sys.file("T.LST"));
    if (sys.has_file("T.FHL")) check_error_log(sys.file("T.FHL"));
  }
}

}  // namespace

void run_input(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view document = input, included;
  bool has_included = false;
  if (std::size_t at = input.find(included_separator); at != std::string_view::npos) {
    document = input.substr(0, at);
    included = input.substr(at + included_separator.size());
    has_included = true;
  }
  run_once(document, included, has_included, run_options{}, 1 << 16);
  // An input with bytes outside ASCII is read as UTF-8 too, in blocks that
  // cut its characters.
  bool high = false;
  for (char ch : input) high = high || static_cast<unsigned char>(ch) >= 0x80;
  if (high) {
    run_options utf8;
    utf8.document_encoding = text_encoding::utf8;
    run_once(document, included, has_included, utf8, 7);
  }
}

}  // namespace satzpro::fuzz
