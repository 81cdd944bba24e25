#include "fuzz/run_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cp437.h"

#include "platform/fake_platform.h"
#include "run/run_frame.h"

namespace satzpro::fuzz {

namespace {

// Above this many work units an input is too costly to finish in a fuzzing
// run; it is stopped and not judged.
constexpr std::size_t practical_cap = 4'000'000;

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

// Up to this many bytes of output are kept and compared between runs.
constexpr std::size_t compared_output_cap = 32 << 20;
// A run that took more work units than this is not run again for the
// comparisons: they would make one input cost several such runs.
constexpr std::size_t compared_work_cap = 300'000;

// What one run left: its exit code, files and lines on standard error.
struct outcome {
  bool compared = false;  // the run ended on its own and kept all its output
  std::size_t units = 0;  // work units it took
  int code = 0;
  bool has_list = false, has_log = false;
  std::string list, log;
  std::vector<std::string> diagnostics;
};

// How the test platform hands the file's bytes to the reads: in blocks of
// 64 KiB, or of 1 to `most` (at most 320) bytes drawn from `seed`.
struct chunking {
  bool random = false;
  std::uint32_t seed = 0;
  std::size_t most = 320;
};

// One run of the program on the document and included file, judged by
// every promise above.
outcome run_once(std::string_view document, std::string_view included, bool has_included,
                 const run_options& options, chunking chunks) {
  platform::fake_platform sys;
  sys.set_command_line("T.DOC T.LST T.FHL");
  sys.add_file("T.DOC", std::string(document));
  if (has_included) sys.add_file("I.DOC", std::string(included));
  if (chunks.random)
    sys.set_random_read_chunks(chunks.most, chunks.seed);
  else
    sys.set_read_chunk(1 << 16);
  const std::size_t bound = work_bound(document, included);
  const bool judged = bound <= practical_cap;
  sys.set_output_limit(compared_output_cap);
  sys.set_work_budget(judged ? bound : practical_cap, [&](const platform::work_count& w) {
    if (!judged) throw stopped{};
    finding("run exceeds its work bound",
            "bound " + std::to_string(bound) + ", read calls " + std::to_string(w.read_calls) +
                ", bytes read " + std::to_string(w.bytes_read) + ", write calls " +
                std::to_string(w.write_calls) + ", list rows " + std::to_string(w.list_rows) +
                ", opens " + std::to_string(w.opens));
  });

  outcome out;
  try {
    out.code = run::run_program(sys, options);
  } catch (const stopped&) {
    return out;
  }
  const int code = out.code;
  if (code != 0 && code != 1 && !(code == 2 && options.strict))
    finding("exit code is not 0, 1 or (with --strict) 2", std::to_string(code));
  if (sys.file("T.DOC") != document) finding("the document was changed", "");
  if (has_included && sys.file("I.DOC") != included) finding("the included file was changed", "");
  for (auto f : {platform::file_id::list, platform::file_id::error_log})
    if (sys.is_open(f)) finding("an output file is still open after the run", "");
  out.has_list = sys.has_file("T.LST");
  out.has_log = sys.has_file("T.FHL");
  if (out.has_list) out.list = sys.file("T.LST");
  if (out.has_log) out.log = sys.file("T.FHL");
  out.diagnostics = sys.diagnostics();
  out.compared = !sys.output_dropped();
  out.units = sys.work().units();
  const bool code_page = options.list_encoding == text_encoding::cp437;
  if (code != 1) {
    for (auto f : {platform::file_id::document, platform::file_id::included})
      if (sys.is_open(f)) finding("an input file is still open after an orderly run", "");
    if (!out.has_list) finding("orderly run without a list file", "");
    if (code_page && out.compared) check_list_file(out.list);
    if (code_page && out.compared && out.has_log) {
      check_error_log(out.log);
      // A header of seven records, then at least one entry.
      if (out.log.size() < 8 * 74) finding("error log without an entry", "");
    }
    // The log is written only for an entry; --strict makes an orderly run
    // with entries exit 2.
    const int expected = options.strict && out.has_log ? 2 : 0;
    if (code != expected)
      finding("exit code does not follow --strict and the log",
              "exit " + std::to_string(code) + ", expected " + std::to_string(expected));
  }
  return out;
}

// Two runs of the same input that must leave the same files and lines.
void compare(const outcome& a, const outcome& b, const char* what) {
  if (!a.compared || !b.compared) return;
  if (a.code != b.code)
    finding(what, "exit " + std::to_string(a.code) + " and " + std::to_string(b.code));
  if (a.has_list != b.has_list || a.list != b.list) finding(what, "the list files differ");
  if (a.has_log != b.has_log || a.log != b.log) finding(what, "the error logs differ");
  if (a.diagnostics != b.diagnostics) finding(what, "standard error differs");
}

// The run's outputs as the run with the UTF-8 list encoding writes them:
// every byte of the code-page list file and error log in its UTF-8 form.
outcome in_utf8(outcome run) {
  run.list = platform::cp437::utf8_of_text(run.list);
  run.log = platform::cp437::utf8_of_text(run.log);
  return run;
}

std::uint32_t input_seed(std::string_view input) {
  std::uint32_t h = 2166136261U;  // FNV-1a
  for (char ch : input) h = (h ^ static_cast<unsigned char>(ch)) * 16777619U;
  return h;
}

// The runs of one document encoding: the options drawn, in blocks of 64
// KiB and in random blocks, and with a UTF-8 list the same run with a
// code-page list, whose files converted are the UTF-8 run's.
void run_encoding(std::string_view document, std::string_view included, bool has_included,
                  const run_options& options, std::uint32_t seed) {
  const outcome whole = run_once(document, included, has_included, options, {});
  if (!whole.compared || whole.units > compared_work_cap) return;
  // Blocks of up to a quarter of the document, so that a short one is cut
  // too.
  const std::size_t most = std::clamp<std::size_t>(document.size() / 4, 1, 320);
  const outcome pieces = run_once(document, included, has_included, options, {true, seed, most});
  compare(whole, pieces, "the outputs depend on how the reads cut the input");
  if (options.list_encoding == text_encoding::utf8) {
    run_options code_page = options;
    code_page.list_encoding = text_encoding::cp437;
    const outcome cp = run_once(document, included, has_included, code_page, {});
    compare(whole, in_utf8(cp), "the UTF-8 list is not the code-page list converted");
  }
}

}  // namespace

run_options drawn_options(std::uint8_t byte) {
  run_options options;
  if ((byte & 1U) != 0) options.list_encoding = text_encoding::utf8;
  if ((byte & 2U) != 0) options.strict = true;
  if ((byte & 4U) != 0) options.diagnostics = true;
  return options;
}

void run_input(const std::uint8_t* data, std::size_t size) {
  const run_options options = size > 0 ? drawn_options(data[0]) : run_options{};
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (!input.empty()) input.remove_prefix(1);
  std::string_view document = input, included;
  bool has_included = false;
  if (std::size_t at = input.find(included_separator); at != std::string_view::npos) {
    document = input.substr(0, at);
    included = input.substr(at + included_separator.size());
    has_included = true;
  }
  const std::uint32_t seed = input_seed(input);
  run_encoding(document, included, has_included, options, seed);
  // An input with bytes outside ASCII is read as UTF-8 too.
  bool high = false;
  for (char ch : input) high = high || static_cast<unsigned char>(ch) >= 0x80;
  if (high) {
    run_options utf8 = options;
    utf8.document_encoding = text_encoding::utf8;
    run_encoding(document, included, has_included, utf8, seed);
  }
}

}  // namespace satzpro::fuzz
