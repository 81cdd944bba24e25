#include "run/run_frame.h"

#include <cstring>
#include <memory>

#include "dialog/paramin.h"
#include "face/messages.h"
#include "output/error_log.h"
#include "output/failure_screens.h"
#include "output/fatal_lines.h"
#include "output/file_names.h"
#include "output/list_writer.h"
#include "output/outline_file.h"
#include "output/output_check.h"
#include "page/page.h"
#include "run/input_guard.h"
#include "run/reading_loop.h"
#include "run/utf8_input.h"
#include "state/texts.h"

namespace satzpro::run {

using platform::direction;
using platform::file_id;

void start_pass(program_state& s) {
  // The per-pass part of every record starts afresh; the rest is kept.
  static_cast<run_pass&>(s.run) = {};
  static_cast<input_pass&>(s.input) = {};
  static_cast<command_pass&>(s.commands) = {};
  static_cast<page_pass&>(s.page) = {};
  static_cast<heading_pass&>(s.headings) = {};
  static_cast<index_pass&>(s.index) = {};
  static_cast<reference_pass&>(s.references) = {};
  // The two large tables (90 and 26 KB) element by element, so that no
  // fresh copy of them makes the stack that deep; one that no pass used yet
  // is still unmade.
  s.headings.contents.renew();
  s.index.keyword_index.renew();

  run_record& r = s.run;
  std::string date = s.io.sys->read_date();
  date.resize(6, '0');
  std::memcpy(r.current_date.data(), date.data(), 6);
  const char *yy = date.data(), *mm = date.data() + 2, *dd = date.data() + 4;
  auto dotted = [](std::array<char, 8>& out, const char* a, const char* b, const char* c) {
    out = {a[0], a[1], '.', b[0], b[1], '.', c[0], c[1]};
    if (out[0] == '0') out[0] = ' ';
  };
  dotted(r.date_day_first, dd, mm, yy);
  dotted(r.date_month_first, mm, dd, yy);
}

void show_title(program_state& s) {
  s.io.sys->clear_screen();
  s.run.screen_line = 1;
  s.run.screen_column = 1;
  for (std::string_view text :
       {texts::title_line, texts::credit_line, texts::notice_line, std::string_view{}}) {
    output::display_message(s, text);
    ++s.run.screen_line;
  }
}

void show_closing(program_state& s) {
  s.run.screen_column = 1;
  output::display_message(s, "");
  ++s.run.screen_line;
  output::display_message(s, texts::closing_line);
  s.io.sys->set_position(s.run.screen_line, 80);
  s.io.sys->display_text(" ");
  // Thrown rather than exited, so that run_program still closes the list file and the error log.
  throw process_end{s.run.return_code};
}

void report_document_failure(program_state& s, output::file_operation op) {
  if (s.run.document_state == file_state::open) {
    s.run.screen_column = 1;
    ++s.run.screen_line;
    output::display_message(s, texts::fatal_missing);
    s.io.sys->set_position(s.run.screen_line, 43);
    s.io.sys->display_text(s.run.document_name.view());
    ++s.run.screen_line;
    s.run.return_code = 1;
    output::note_fatal_end(s, output::file_failure(s, file_id::document, op));
    show_closing(s);
  }
  const platform::file_status status = s.io.last_file_status;
  output::log_error(s, error_number::document_file);
  output::note_fatal_end(
      s, face::text(face::message::cannot_open_for_copy,
                    {output::message_name(s, file_id::document), std::to_string(s.run.pass_number),
                     output::failure_reason(status)}));
  throw process_end{1};
}

void finish_document(program_state& s) {
  page_record& p = s.page;
  command_record& c = s.commands;
  const bool index_wanted = c.index_wanted == wanted::yes;
  auto body_holds_lines = [&] { return p.page_line > p.first_body_line; };
  if (!p.pending_line.blank()) page::emit_pending_line(s);
  if (body_holds_lines() && !index_wanted)
    page::print_page(s);
  else if (body_holds_lines() && !c.index_title.blank())
    page::print_page(s);
  s.run.text_mode = text_mode::filled;
  s.run.phase = phase_kind::end;
  page::select_margins(s);
  const bool keywords = s.index.index_used > 0;
  if (index_wanted && keywords) page::list_index_title(s);
  if (index_wanted && keywords) {
    if (!p.pending_line.blank()) page::emit_pending_line(s);
    if (!p.page_just_filled) page::print_page(s);
  } else if (index_wanted && body_holds_lines()) {
    page::print_page(s);
  }
  if (c.contents_wanted == wanted::yes && s.headings.contents_count > 0) page::list_contents(s);
  if (s.io.failed(s.io.sys->close(file_id::document))) {
    s.run.document_state = file_state::open;
    report_document_failure(s, output::file_operation::close);
  }
  s.run.document_state = file_state::closed;
  output::close_error_log(s);
  ++s.run.pass_number;
}

namespace {

void note_input_ended(program_state& s, dialog::asked_name name) {
  using face::message;
  const message what = name == dialog::asked_name::document ? message::asked_document
                       : name == dialog::asked_name::list   ? message::asked_list
                                                            : message::asked_error_log;
  output::note_fatal_end(s, face::text(message::input_ended, {face::text(what)}));
}

void run_passes(program_state& s, const dialog::command_names& names) {
  run_record& r = s.run;
  start_pass(s);
  // Names on the command line are looked at before the title: a refused
  // one ends the run with nothing opened. The dialog asks again for a
  // refused typed one.
  using place = dialog::command_names::place;
  auto given = [&](place p) { return names[p].named ? &names[p].name : nullptr; };
  if (names.names_document() &&
      !outputs_allowed(s, names[place::document].name, given(place::list), given(place::error_log)))
    throw process_end{1};
  // A document from standard input takes no dialog, and neither does a
  // list on standard output.
  const bool document_from_stdin = names[place::document].standard_stream;
  const bool list_to_stdout =
      names[place::list].standard_stream || (document_from_stdin && !names[place::list].named);
  r.document_place = document_from_stdin ? file_place::standard_stream : file_place::named;
  r.list_place = list_to_stdout ? file_place::standard_stream : file_place::named;
  r.error_log_place = names[place::error_log].standard_stream ? file_place::standard_stream
                      : document_from_stdin && !names[place::error_log].named ? file_place::nowhere
                                                                              : file_place::named;
  show_title(s);
  dialog::dialog_mode mode;
  mode.ask = !s.options.quiet && !document_from_stdin && !list_to_stdout;
  mode.refused = [&s](dialog::asked_name, const file_name& name, const file_name& document) {
    return output_refused(s, document, name);
  };
  r.return_code = dialog::PARAMIN(*s.io.sys, names, r.document_name, r.list_name, r.error_log_name,
                                  r.screen_line, r.screen_column, &mode);
  bool cancelled = true;
  for (char ch : r.document_name.c)
    if (ch != '\0') cancelled = false;
  if (cancelled) {
    if (mode.input_ended_at != dialog::asked_name::none) note_input_ended(s, mode.input_ended_at);
    show_closing(s);
  }

  r.error_log_on_standard_error =
      r.error_log_place == file_place::standard_stream ||
      (r.error_log_place == file_place::named &&
       s.io.sys->is_standard_error(output::system_name(s, file_id::error_log)));

  // While the run goes on, the cursor waits at the start of the empty line
  // below the dialog (where a typed character or the shell's words after a
  // signal do no harm).
  s.io.sys->set_position(r.screen_line, 1);

  // Existence test. The document is read once for the files it includes
  // and closed; one that is not a regular file (a pipe, a device, standard
  // input) is first copied, and every pass reads the copy.
  r.document_state = file_state::open;
  if (s.io.failed(output::open_file(s, file_id::document, direction::input)))
    report_document_failure(s, output::file_operation::open);
  output::note_input(s, s.io.sys->identity(file_id::document),
                     output::system_name(s, file_id::document));
  if (!s.io.sys->regular_file(file_id::document)) copy_document(s);
  check_outputs_against_includes(s);
  if (s.io.failed(s.io.sys->close(file_id::document)))
    report_document_failure(s, output::file_operation::close);
  r.document_state = file_state::closed;
  hold_existing_error_log(s);
  output::open_outline_file(s);
  output::open_list_file(s);

  do {
    start_pass(s);
    begin_reading(s, s.io.document, file_id::document);
    if (s.io.failed(output::open_file(s, file_id::document, direction::input)))
      report_document_failure(s, output::file_operation::open);
    r.document_state = file_state::open;
    main_reading_loop(s);
    finish_document(s);
  } while (r.pass_number <= r.copies);

  output::close_list_file(s);
  output::write_outline_file(s);
  show_closing(s);
}

// Whatever way the run ends, what was written so far reaches the disk.
void close_all(program_state& s) {
  if (s.io.list.open) {
    output_stream& out = s.io.list;
    const std::size_t n = out.length;
    out.length = 0;
    if (n > 0) s.io.sys->write(file_id::list, out.buffer.get(), n);
    out.open = false;
    s.io.sys->close(file_id::list);
  }
  if (s.outline.wanted) s.io.sys->close(file_id::outline);
  if (s.references.error_log_open || s.references.error_log_held) {
    s.references.error_log_open = s.references.error_log_held = false;
    s.io.sys->close(file_id::error_log);
  }
}

}  // namespace

int run_program(platform::platform& sys, const run_options& options) {
  return run_program(
      sys, options,
      dialog::read_command_names(sys.arguments(), dialog::command_words_npos,
                                 [&sys](const std::string& name) { return sys.kind_of(name); }));
}

int run_program(platform::platform& sys, const run_options& options,
                const dialog::command_names& names) {
  auto s = std::make_unique<program_state>();
  s->io.sys = &sys;
  s->options = options;
  s->outline.wanted = !options.outline_name.empty();
  if (!open_utf8_input(*s)) return 1;
  int code = 0;
  try {
    run_passes(*s, names);
    code = s->run.return_code;
  } catch (const process_end& end) {
    code = end.code;
  }
  close_all(*s);
  output::write_fatal_line(*s);
  finish_utf8_notes(*s);
  // An orderly end with problems in the log says so, unless the entries
  // went to standard error already (also as the log itself, given as "-"
  // or by a name of standard error, or because there is no log) or nothing
  // is to be shown.
  if (s->run.fatal_line.empty() && output::summary_wanted(*s)) output::write_log_summary(*s);
  // Only an orderly end (exit code 0) can be one with entries in the log.
  if (code == 0 && s->options.strict && s->references.entries_logged) code = 2;
  return code;
}

}  // namespace satzpro::run
