#!/usr/bin/env bash
# The dialog of the real program on a terminal (a tmux pane of 80 x 25):
#   dialog_tty.sh PROGRAM type_and_defaults
#   dialog_tty.sh PROGRAM escape_at_error_prompt
#   dialog_tty.sh PROGRAM suspend_and_resume
#   dialog_tty.sh PROGRAM dumb_terminal
#   dialog_tty.sh PROGRAM quiet_leaves_the_screen
#   dialog_tty.sh PROGRAM fatal_line_below_the_screen
#   dialog_tty.sh PROGRAM diagnostics_after_the_closing_line
#   dialog_tty.sh PROGRAM typed_utf8_name
#   dialog_tty.sh PROGRAM standard_input_on_the_terminal
#   dialog_tty.sh PROGRAM resume_from_background
#   dialog_tty.sh PROGRAM fatal_signal_line
#   dialog_tty.sh PROGRAM summary_after_the_closing_line
#   dialog_tty.sh PROGRAM doc_name_refused_at_its_prompt
#   dialog_tty.sh PROGRAM resize_and_repaint
#   dialog_tty.sh PROGRAM park_and_repaint_during_run
#   dialog_tty.sh PROGRAM emacs_buffers
#   dialog_tty.sh PROGRAM closing_line_on_a_low_terminal
# Exits 77 (skipped) when tmux is not installed.
set -u
prog=$1
scenario=$2
command -v tmux >/dev/null || { echo "tmux not installed: skipped"; exit 77; }

work=$(mktemp -d)
sock="satzpro-tty-$$-$scenario"
tm() { tmux -L "$sock" -f /dev/null "$@"; }
cleanup() { tm kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT

fail() {
  echo "FAIL ($scenario): $*"
  echo "--- screen:"
  tm capture-pane -p -t 0 2>/dev/null
  exit 1
}

# Waits until the pane shows the text.
wait_for() {
  for _ in $(seq 1 100); do
    tm capture-pane -p -t 0 2>/dev/null | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "timed out waiting for: $1"
}

cursor() { tm display -p -t 0 '#{cursor_x},#{cursor_y}'; }

# The height of the pane that start and start_bash open.
pane_rows=25

# Starts the program in the pane; the shell records the terminal modes
# before it, and its exit status and the modes after it.
start() {
  local cmd
  cmd="$(printf '%q ' "$prog" "$@")"
  rm -f "$work/rc.txt" "$work/stty0.txt" "$work/stty.txt"
  tm new-session -d -x 80 -y "$pane_rows" -e LANG=C.UTF-8 -c "$work" \
    "sh -c 'stty -a > stty0.txt; $cmd; echo \"exit=\$?\" > rc.txt; stty -a > stty.txt; sleep 60'"
}

# The terminal modes after the program are those before it.
modes_kept() {
  wait_for_file stty.txt
  cmp -s "$work/stty0.txt" "$work/stty.txt" ||
    fail "terminal modes changed: $(diff "$work/stty0.txt" "$work/stty.txt")"
}

# An interactive bash in the pane, with the prompt "$ ".
start_bash() {
  rm -f "$work/stty0.txt" "$work/stty.txt"
  tm new-session -d -x 80 -y "$pane_rows" -e LANG=C.UTF-8 -e PS1='$ ' -c "$work" \
    "env PS1='$ ' bash --norc --noprofile -i"
  wait_for '$'
  type_line 'stty -a > stty0.txt; clear'
  wait_for_file stty0.txt
}

# Types a line at the shell's prompt.
type_line() {
  tm send-keys -t 0 -l "$1"
  tm send-keys -t 0 Enter
}

# The program's process: the pane's shell's child.
program_pid() {
  local shell
  shell=$(tm display -p -t 0 '#{pane_pid}')
  pgrep -P "$shell" | head -n 1
}

# The pane as text: rows $1 to $2.
rows() { tm capture-pane -p -t 0 | sed -n "$1,$2p"; }

# Waits until rows $1 to $2 of the pane are $3; false after 5 seconds.
rows_become() {
  for _ in $(seq 1 50); do
    [ "$(rows "$1" "$2")" = "$3" ] && return 0
    sleep 0.1
  done
  return 1
}

# The pane's rows are $2 and its cursor stands at $3 (x,y from 0), $1.
screen_is() {
  [ "$(rows 1 25)" = "$2" ] || fail "screen $1 differs; expected:
$2"
  [ "$(cursor)" = "$3" ] || fail "cursor at $(cursor) $1, expected $3"
}

# Types $1 at the list prompt of T, keeps the error log's default and
# waits for the closing line.
finish_dialog() {
  tm send-keys -t 0 -l "$1"
  tm send-keys -t 0 Enter
  wait_for "Error file-name [T.FHL]:"
  tm send-keys -t 0 Enter
  wait_for "SATZPRO - Programmende"
}

# Like start, with TERM set to $1 ("-": unset) and the environment entries
# in $piped_env, once the pane's output is piped to pane.out (so that the
# file holds every byte the program wrote).
piped_env=""
start_piped() {
  local term=$1 cmd
  shift
  if [ "$term" = - ]; then
    cmd="$(printf '%q ' env -u TERM $piped_env "$prog" "$@")"
  else
    cmd="$(printf '%q ' env TERM="$term" $piped_env "$prog" "$@")"
  fi
  rm -f "$work/go" "$work/rc.txt" "$work/pane.out" "$work/stty0.txt" "$work/stty.txt"
  tm new-session -d -x 80 -y 25 -e LANG=C.UTF-8 -c "$work" \
    "sh -c 'while [ ! -e go ]; do sleep 0.05; done; stty -a > stty0.txt; $cmd; echo \"exit=\$?\" > rc.txt; stty -a > stty.txt; sleep 60'"
  tm pipe-pane -t 0 -o "cat > '$work/pane.out'"
  sleep 0.2
  touch "$work/go"
}

# After start_piped: the program's exit and that its output holds no
# Escape byte.
check_piped_plain() {
  wait_for_file rc.txt
  [ "$(cat "$work/rc.txt")" = "exit=0" ] || fail "$(cat "$work/rc.txt")"
  sleep 0.3
  [ -s "$work/pane.out" ] || fail "nothing piped from the pane"
  if grep -q "$(printf '\033')" "$work/pane.out"; then
    fail "control sequence in the output: $(od -c "$work/pane.out" | head -n 20)"
  fi
}

wait_for_file() {
  for _ in $(seq 1 100); do
    [ -s "$work/$1" ] && return 0
    sleep 0.1
  done
  fail "$1 not written"
}

# A page of 21 columns with 2 body rows holding "x".
printf '..FRR=20\r\n..FTS=21\r\n..FTZ=2\r\nx\r\n' > "$work/TEST.DOC"
cp "$work/TEST.DOC" "$work/T.DOC"

# The sizes the pane is resized to in turn, each with the line below the
# title then: the size while the pane is smaller than the screen, blank
# once it is not.
size_notes=("60x20:terminal is 60x20; SATZPRO draws 80x25" "80x25:"
  "70x22:terminal is 70x22; SATZPRO draws 80x25" "100x30:"
  "80x24:terminal is 80x24; SATZPRO draws 80x25" "79x25:terminal is 79x25; SATZPRO draws 80x25"
  "80x25:")

# Resizes the pane through size_notes; row 4 follows each size.
resize_through() {
  local entry size note
  for entry in "${size_notes[@]}"; do
    size=${entry%%:*}
    note=${entry#*:}
    tm resize-window -t 0 -x "${size%x*}" -y "${size#*x}"
    rows_become 4 4 "$note" || fail "$1 at $size: row 4 is '$(rows 4 4)', expected '$note'"
  done
}

title_rows() {
  printf '%s\n' "SATZPRO - Schriftsatzwerkzeugkasten      Version 1.0" \
    "Textsatz fuer Drucklisten" \
    "Dokument, Listendatei und Fehlerprotokoll werden abgefragt." ""
}

case "$scenario" in
  type_and_defaults)
    start
    wait_for "Document file-name [.DOC]:"
    tm send-keys -t 0 -l 'TEXX'
    tm send-keys -t 0 Left
    tm send-keys -t 0 Left
    tm send-keys -t 0 -l 'ST'
    tm send-keys -t 0 F1
    tm send-keys -t 0 Home
    tm send-keys -t 0 Up
    sleep 0.3
    [ "$(cursor)" = "4,5" ] || fail "cursor at $(cursor), expected 4,5 (column 5 of line 6)"
    tm send-keys -t 0 Left
    sleep 0.3
    [ "$(cursor)" = "3,5" ] || fail "cursor at $(cursor) after Left, expected 3,5"
    tm send-keys -t 0 Enter
    wait_for "List file-name [TEST.LST]:"
    tm send-keys -t 0 Enter
    wait_for "Error file-name [TEST.FHL]:"
    tm send-keys -t 0 Enter
    wait_for "SATZPRO - Programmende"
    wait_for_file rc.txt
    [ "$(cat "$work/rc.txt")" = "exit=0" ] || fail "$(cat "$work/rc.txt")"
    expected="$(title_rows; printf '%s\n' "Document file-name [.DOC]:" "TEST" \
      "List file-name [TEST.LST]:" "" "Error file-name [TEST.FHL]:" "" "" \
      "SATZPRO - Programmende")"
    got="$(tm capture-pane -p -t 0 | head -n 12)"
    [ "$got" = "$expected" ] || fail "screen differs; expected:
$expected"
    printf '\fx%20s\r\n%21s\r\n' '' '' > "$work/want.LST"
    cmp -s "$work/want.LST" "$work/TEST.LST" || fail "TEST.LST differs: $(od -c "$work/TEST.LST" | head)"
    [ ! -e "$work/TEST.FHL" ] || fail "an error log was written"
    modes_kept
    ;;
  escape_at_error_prompt)
    start T
    wait_for "List file-name [T.LST]:"
    tm send-keys -t 0 Enter
    wait_for "Error file-name [T.FHL]:"
    sleep 0.2
    tm send-keys -t 0 Escape
    wait_for "SATZPRO - Programmende"
    wait_for_file stty.txt
    [ "$(cat "$work/rc.txt")" = "exit=0" ] || fail "$(cat "$work/rc.txt")"
    [ ! -e "$work/T.LST" ] || fail "T.LST was created"
    [ ! -e "$work/T.FHL" ] || fail "T.FHL was created"
    modes=" $(tr '\n' ' ' < "$work/stty.txt") "
    for mode in icanon echo icrnl isig ixon; do
      case "$modes" in
        *" -$mode "*) fail "terminal left with -$mode" ;;
        *" $mode "*) ;;
        *) fail "mode $mode not reported" ;;
      esac
    done
    got="$(tm capture-pane -p -t 0 | sed -n '5,10p')"
    expected="$(printf '%s\n' "List file-name [T.LST]:" "" "Error file-name [T.FHL]:" "" "" \
      "SATZPRO - Programmende")"
    [ "$got" = "$expected" ] || fail "screen differs; expected:
$expected"
    modes_kept
    ;;
  suspend_and_resume)
    # Ctrl-Z at a prompt gives the shell a cooked terminal; after fg the
    # dialog is drawn again and reads keys raw as before.
    start_bash
    type_line "$(printf '%q' "$prog") T"
    wait_for "List file-name [T.LST]:"
    sleep 0.2
    tm send-keys -t 0 C-z
    wait_for "Stopped"
    type_line 'stty -a > stopped.txt'
    wait_for_file stopped.txt
    modes=" $(tr '\n' ' ' < "$work/stopped.txt") "
    for mode in icanon echo icrnl; do
      case "$modes" in
        *" $mode "*) ;;
        *) fail "stopped program left the shell with -$mode" ;;
      esac
    done
    tm send-keys -t 0 -l 'clear; fg'
    tm send-keys -t 0 Enter
    wait_for "List file-name [T.LST]:"
    sleep 0.3
    # Raw again: each key arrives at once and is not echoed by the terminal,
    # so two letters and Left leave the cursor on the second column.
    tm send-keys -t 0 -l 'ZZ'
    tm send-keys -t 0 Left
    sleep 0.3
    [ "$(cursor)" = "1,5" ] || fail "cursor at $(cursor) after resuming, expected 1,5"
    tm send-keys -t 0 Enter
    wait_for "Error file-name [T.FHL]:"
    tm send-keys -t 0 Enter
    wait_for "SATZPRO - Programmende"
    wait_for_file ZZ.LST
    printf '\fx%20s\r\n%21s\r\n' '' '' > "$work/want.LST"
    cmp -s "$work/want.LST" "$work/ZZ.LST" || fail "ZZ.LST differs after resuming"
    type_line 'stty -a > stty.txt'
    modes_kept
    ;;
  dumb_terminal)
    # TERM=dumb: one plain line per screen row, a prompt and its typing on
    # one line (the line discipline echoes the typing, Enter ends the line);
    # not one control sequence reaches the terminal, its modes stay.
    start_piped dumb T
    wait_for "List file-name [T.LST]:"
    sleep 0.2
    [ "$(cursor)" = "24,4" ] || fail "cursor at $(cursor), expected 24,4 (behind the prompt)"
    tm send-keys -t 0 -l 'ZZ'
    wait_for "List file-name [T.LST]: ZZ"
    tm send-keys -t 0 Enter
    wait_for "Error file-name [T.FHL]:"
    tm send-keys -t 0 Enter
    wait_for "SATZPRO - Programmende"
    check_piped_plain
    modes_kept
    expected="$(title_rows; printf '%s\n' "List file-name [T.LST]: ZZ" "Error file-name [T.FHL]: " "" \
      "SATZPRO - Programmende")"
    got="$(tr -d '\r' < "$work/pane.out")"
    [ "$got" = "$expected" ] || fail "output differs: $(od -c "$work/pane.out" | head -n 30)"
    [ -e "$work/ZZ.LST" ] || fail "ZZ.LST not written"
    # A line holding only Escape cancels.
    tm kill-session -t 0
    start_piped dumb T
    wait_for "List file-name [T.LST]:"
    tm send-keys -t 0 Escape
    sleep 0.2
    tm send-keys -t 0 Enter
    wait_for "SATZPRO - Programmende"
    wait_for_file rc.txt
    [ "$(cat "$work/rc.txt")" = "exit=0" ] || fail "Escape: $(cat "$work/rc.txt")"
    modes_kept
    [ ! -e "$work/T.LST" ] || fail "T.LST written after Escape"
    # TERM unset: the same plain lines.
    tm kill-session -t 0
    start_piped - 'T;'
    check_piped_plain
    modes_kept
    expected="$(title_rows; printf '%s\n' "" "SATZPRO - Programmende")"
    got="$(tr -d '\r' < "$work/pane.out")"
    [ "$got" = "$expected" ] || fail "output with TERM unset differs: $(od -c "$work/pane.out" | head -n 30)"
    ;;
  emacs_buffers)
    # An Emacs compilation or shell buffer passes the TERM of a real
    # terminal on a pty: the plain form all the same, the entries on
    # standard error each on a line of their own. Emacs's own terminal
    # emulators get the screen.
    printf '..FTS=80\r\nx\r\n..FTZ=2\r\n' > "$work/F.DOC"
    for where in 28.2,compile 29.1,comint; do
      piped_env="INSIDE_EMACS=$where"
      start_piped xterm-256color --diagnostics 'F;'
      check_piped_plain
      modes_kept
      expected="$(title_rows; printf '%s\n' "" "SATZPRO - Programmende" \
        "F.DOC:1: error 002: unzulässiger Kommandoparameter [..FTS=80]" \
        "F.DOC:3: error 001: unzulässige  Kommandoreihenfolge [..FTZ=2]")"
      got="$(tr -d '\r' < "$work/pane.out")"
      [ "$got" = "$expected" ] || fail "$where: output differs: $(od -c "$work/pane.out" | head -n 30)"
      tm kill-session -t 0
    done
    piped_env="INSIDE_EMACS=28.2,term:0.96"
    start_piped xterm-256color 'T;'
    wait_for_file rc.txt
    sleep 0.3
    grep -q "$(printf '\033')" "$work/pane.out" || fail "no screen drawn in an Emacs terminal"
    ;;
  quiet_leaves_the_screen)
    # -q on a terminal: not one byte reaches it, the pane and its cursor are
    # as before; standard error (a file here) gets the fatal line.
    quiet_run() {
      local code=$1 cmd
      shift
      cmd="$(printf '%q ' "$prog" -q "$@")"
      rm -f "$work/go" "$work/rc.txt" "$work/pane.out" "$work/err.txt"
      tm new-session -d -x 80 -y 25 -e LANG=C.UTF-8 -c "$work" \
        "sh -c 'printf \"before\\nthe run\"; while [ ! -e go ]; do sleep 0.05; done; $cmd 2> err.txt; echo \"exit=\$?\" > rc.txt; sleep 60'"
      wait_for "the run"
      before="$(tm capture-pane -p -N -t 0; cursor)"
      tm pipe-pane -t 0 -o "cat > '$work/pane.out'"
      sleep 0.2
      touch "$work/go"
      wait_for_file rc.txt
      [ "$(cat "$work/rc.txt")" = "exit=$code" ] || fail "-q $*: $(cat "$work/rc.txt")"
      sleep 0.3
      after="$(tm capture-pane -p -N -t 0; cursor)"
      [ "$before" = "$after" ] || fail "-q $*: the pane changed; before:
$before"
      [ ! -s "$work/pane.out" ] || fail "-q $*: wrote to the terminal: $(od -c "$work/pane.out" | head)"
      tm kill-session -t 0
    }
    quiet_run 0 'T;'
    [ ! -s "$work/err.txt" ] || fail "-q T: standard error: $(cat "$work/err.txt")"
    printf '\fx%20s\r\n%21s\r\n' '' '' > "$work/want.LST"
    cmp -s "$work/want.LST" "$work/T.LST" || fail "T.LST differs"
    quiet_run 1 'N;'
    [ "$(cat "$work/err.txt")" = "satzpro: N.DOC: cannot open: No such file or directory" ] ||
      fail "missing document: $(cat "$work/err.txt")"
    [ ! -e "$work/N.LST" ] && [ ! -e "$work/N.FHL" ] || fail "missing document: files made"
    ln -s /dev/full "$work/X.LST"
    quiet_run 1 'T X;'
    [ "$(cat "$work/err.txt")" = "satzpro: X.LST: write failed: No space left on device" ] ||
      fail "list file on /dev/full: $(cat "$work/err.txt")"
    ;;
  fatal_line_below_the_screen)
    # Standard error is the terminal the screen is drawn on: the fatal line
    # waits until the failure screen is done (the cursor stands behind its
    # last line) and then takes a line of its own.
    ln -s /dev/full "$work/X.LST"
    start 'T X;'
    wait_for "satzpro: X.LST"
    wait_for_file rc.txt
    [ "$(cat "$work/rc.txt")" = "exit=1" ] || fail "$(cat "$work/rc.txt")"
    got="$(tm capture-pane -p -t 0 | sed -n '5,10p')"
    expected="$(printf '%s\n' "" "I/O-FEHLER(SATZPRO)" "FILE-SOUTFCB1:" "X.LST" "9   028" \
      "satzpro: X.LST: write failed: No space left on device")"
    [ "$got" = "$expected" ] || fail "screen differs; expected:
$expected"
    modes_kept
    ;;
  diagnostics_after_the_closing_line)
    # The entries found while the screen is drawn wait for its closing line.
    printf '..FTS=80\r\nx\r\n..FTZ=2\r\n' > "$work/F.DOC"
    start --diagnostics 'F;'
    wait_for "F.DOC:3"
    wait_for_file rc.txt
    [ "$(cat "$work/rc.txt")" = "exit=0" ] || fail "$(cat "$work/rc.txt")"
    got="$(tm capture-pane -p -t 0 | sed -n '5,9p')"
    expected="$(printf '%s\n' "" "SATZPRO - Programmende" \
      "F.DOC:1: error 002: unzulässiger Kommandoparameter [..FTS=80]" \
      "F.DOC:3: error 001: unzulässige  Kommandoreihenfolge [..FTZ=2]" "")"
    [ "$got" = "$expected" ] || fail "screen differs; expected:
$expected"
    modes_kept
    ;;
  typed_utf8_name)
    # Letters the code page lacks are one position each, shown as "?", and
    # the file gets the bytes that were typed.
    start T
    wait_for "List file-name [T.LST]:"
    tm send-keys -t 0 -l 'łódź'
    wait_for "?ód?"
    tm send-keys -t 0 Enter
    wait_for "Error file-name [T.FHL]:"
    tm send-keys -t 0 Enter
    wait_for "SATZPRO - Programmende"
    wait_for_file rc.txt
    [ "$(cat "$work/rc.txt")" = "exit=0" ] || fail "$(cat "$work/rc.txt")"
    printf '\fx%20s\r\n%21s\r\n' '' '' > "$work/want.LST"
    cmp -s "$work/want.LST" "$work/łódź.LST" || fail "łódź.LST missing or wrong: $(ls "$work")"
    modes_kept
    ;;
  resume_from_background)
    # Started in the background, the dialog stops at its first read of a
    # key; after fg it is drawn anew at once, the shell's lines gone.
    start_bash
    type_line "$(printf '%q' "$prog") T &"
    wait_for "List file-name [T.LST]:"
    sleep 0.3
    tm send-keys -t 0 Enter
    sleep 0.5
    type_line 'fg'
    sleep 0.5
    screen_is "after fg" "$(title_rows; printf '%s\n' "List file-name [T.LST]:")" 0,5
    finish_dialog ZZ
    wait_for_file ZZ.LST
    type_line 'stty -a > stty.txt'
    modes_kept
    ;;
  fatal_signal_line)
    # SIGTERM or SIGQUIT while a name is typed: the shell's word on the
    # death stands on a line of its own below the typing.
    for sig in TERM QUIT; do
      start_bash
      type_line "ulimit -c 0; $(printf '%q' "$prog") T"
      wait_for "List file-name [T.LST]:"
      tm send-keys -t 0 -l 'TE'
      sleep 0.3
      pid=$(program_pid)
      [ -n "$pid" ] || fail "no program process"
      kill -"$sig" "$pid"
      word=$([ "$sig" = TERM ] && echo Terminated || echo Quit)
      wait_for "$word"
      expected="$(printf '%s\n' "TE" "$word" '$')"
      rows_become 6 8 "$expected" || fail "SIG$sig: rows 6 to 8 differ; expected:
$expected"
      type_line 'stty -a > stty.txt'
      modes_kept
      tm kill-session -t 0
    done
    # A pane of 5 rows holds the cursor of the empty field (line 6) on its
    # last row, the prompt's: the word goes below the prompt.
    pane_rows=5
    start_bash
    type_line "$(printf '%q' "$prog") T"
    wait_for "List file-name [T.LST]:"
    sleep 0.3
    kill -TERM "$(program_pid)"
    wait_for Terminated
    expected="$(printf '%s\n' "List file-name [T.LST]:" Terminated '$')"
    rows_become 3 5 "$expected" || fail "5 rows: rows 3 to 5 differ; expected:
$expected"
    ;;
  closing_line_on_a_low_terminal)
    # A pane lower than the screen shows the rows from its last one down on
    # that row, the cursor too; the lines on standard error (the pane) start
    # below the closing line all the same. A pane that holds the cursor's
    # line is as one of 25 rows.
    printf '..FTS=80\r\nx\r\n..FTZ=2\r\n' > "$work/F.DOC"
    title=("SATZPRO - Schriftsatzwerkzeugkasten      Version 1.0" "Textsatz fuer Drucklisten"
      "Dokument, Listendatei und Fehlerprotokoll werden abgefragt.")
    asked_f=("Document file-name [.DOC]:" F "List file-name [F.LST]:" "" "Error file-name [F.FHL]:")
    asked_n=("Document file-name [.DOC]:" N "List file-name [N.LST]:" "" "Error file-name [N.FHL]:")
    entries=("F.DOC:1: error 002: unzulässiger Kommandoparameter [..FTS=80]"
      "F.DOC:3: error 001: unzulässige  Kommandoreihenfolge [..FTZ=2]")
    closing="SATZPRO - Programmende"
    missing="SATZPRO: fatal error(object not found):   N.DOC"
    fatal="satzpro: N.DOC: cannot open: No such file or directory"
    note() { echo "terminal is 80x$1; SATZPRO draws 80x25"; }
    # low_case ROWS CURSOR NAME [OPTION] -- ROW...: the pane of ROWS rows
    # after the dialog got NAME and two Enters shows the ROWs, its cursor
    # at CURSOR.
    low_case() {
      local height=$1 at=$2 name=$3 options=()
      shift 3
      while [ "$1" != -- ]; do
        options+=("$1")
        shift
      done
      shift
      pane_rows=$height
      start "${options[@]}"
      wait_for "Document file-name [.DOC]:"
      tm send-keys -t 0 -l "$name"
      tm send-keys -t 0 Enter
      sleep 0.3
      tm send-keys -t 0 Enter
      sleep 0.3
      tm send-keys -t 0 Enter
      wait_for_file rc.txt
      sleep 0.3
      screen_is "on $height rows" "$(printf '%s\n' "$@")" "$at"
      modes_kept
      tm kill-session -t 0
    }
    low_case 25 0,14 F --diagnostics -- "${title[@]}" "" "${asked_f[@]}" "" "" "$closing" \
      "${entries[@]}"
    low_case 13 0,12 F --diagnostics -- "${title[2]}" "$(note 13)" "${asked_f[@]}" "" "" \
      "$closing" "${entries[@]}"
    low_case 12 0,11 F --diagnostics -- "$(note 12)" "${asked_f[@]}" "" "" "$closing" \
      "${entries[@]}"
    low_case 9 0,8 F --diagnostics -- "$(note 9)" "${asked_f[@]:0:4}" "$closing" "${entries[@]}"
    low_case 15 0,14 N -- "${title[@]:1}" "$(note 15)" "${asked_n[@]}" "" "" "$missing" "" \
      "$closing" "$fatal"
    low_case 14 0,13 N -- "${title[2]}" "$(note 14)" "${asked_n[@]}" "" "" "$missing" "" \
      "$closing" "$fatal"
    low_case 10 0,9 N -- "${title[2]}" "$(note 10)" "${asked_n[@]}" "$closing" "$fatal"
    ;;
  summary_after_the_closing_line)
    # An orderly run with problems says so below the closing line; a clean
    # run, --diagnostics (the entries themselves) and -q say nothing more.
    printf '..FTS=80\r\nx\r\n..FTZ=2\r\n' > "$work/F.DOC"
    entries="$(printf '%s\n' "F.DOC:1: error 002: unzulässiger Kommandoparameter [..FTS=80]" \
      "F.DOC:3: error 001: unzulässige  Kommandoreihenfolge [..FTZ=2]")"
    summary_case() {
      local want=$1
      shift
      start "$@"
      wait_for "SATZPRO - Programmende"
      wait_for_file rc.txt
      [ "$(cat "$work/rc.txt")" = "exit=0" ] || fail "$*: $(cat "$work/rc.txt")"
      modes_kept
      got="$(rows 6 10)"
      [ "$got" = "$(printf '%s\n' "SATZPRO - Programmende" "$want")" ] ||
        fail "$*: rows 6 to 10 differ; expected after the closing line:
$want"
      tm kill-session -t 0
    }
    summary_case "satzpro: 2 errors in F.DOC; see the error log F.FHL" 'F;'
    summary_case "" 'T;'
    summary_case "$entries" --diagnostics 'F;'
    # -q: the entries on standard error (the terminal), and no more.
    start -q 'F;'
    wait_for_file rc.txt
    modes_kept
    sleep 0.2
    [ "$(rows 1 25)" = "$entries" ] || fail "-q: the pane differs; expected:
$entries"
    ;;
  doc_name_refused_at_its_prompt)
    # A typed list name that would replace another document: the reason on
    # the line below its typing, the prompt again; the second name is taken.
    printf 'Brief\r\n' > "$work/B.DOC"
    start T
    wait_for "List file-name [T.LST]:"
    tm send-keys -t 0 -l 'B.DOC'
    tm send-keys -t 0 Enter
    wait_for "please re-enter"
    sleep 0.2
    screen_is "after the refusal" "$(title_rows; printf '%s\n' "List file-name [T.LST]:" "B.DOC" \
      "List file-name would replace a document (.DOC); please re-enter" \
      "List file-name [T.LST]:")" 0,8
    finish_dialog ZZ
    wait_for_file rc.txt
    [ "$(cat "$work/rc.txt")" = "exit=0" ] || fail "$(cat "$work/rc.txt")"
    modes_kept
    [ "$(rows 9 12)" = "$(printf '%s\n' ZZ "Error file-name [T.FHL]:" "" "")" ] ||
      fail "rows 9 to 12 differ"
    [ -e "$work/ZZ.LST" ] && [ "$(cat "$work/B.DOC")" = "$(printf 'Brief\r')" ] ||
      fail "ZZ.LST missing or B.DOC changed"
    # --force takes it at once.
    tm kill-session -t 0
    start --force T
    wait_for "List file-name [T.LST]:"
    tm send-keys -t 0 -l 'B.DOC'
    tm send-keys -t 0 Enter
    wait_for "Error file-name [T.FHL]:"
    tm send-keys -t 0 Enter
    wait_for_file rc.txt
    modes_kept
    printf '\fx%20s\r\n%21s\r\n' '' '' > "$work/want.LST"
    cmp -s "$work/want.LST" "$work/B.DOC" || fail "--force: B.DOC not written as the list file"
    ;;
  resize_and_repaint)
    # Ctrl-L draws the screen anew (here over bytes written to the pane from
    # outside); a resize draws it anew, the note on the empty line below
    # the title telling the size while the pane is smaller than 80x25.
    start T
    wait_for "List file-name [T.LST]:"
    long=$(printf 'A%.0s' $(seq 1 64))
    tm send-keys -t 0 -l "$long"
    wait_for "$long"
    expected="$(title_rows; printf '%s\n' "List file-name [T.LST]:" "$long")"
    screen_is "before" "$expected" 64,5
    printf '\033[1;1Hgarbage\033[12;30Hmore' > "$(tm display -p -t 0 '#{pane_tty}')"
    wait_for garbage
    tm send-keys -t 0 C-l
    sleep 0.3
    screen_is "after Ctrl-L" "$expected" 64,5
    tm resize-window -t 0 -x 60 -y 20
    wait_for "terminal is 60x20; SATZPRO draws 80x25"
    [ "$(rows 4 5)" = "$(printf '%s\n' "terminal is 60x20; SATZPRO draws 80x25" \
      "List file-name [T.LST]:")" ] || fail "screen at 60x20 differs"
    resize_through "dialog"
    sleep 0.3
    screen_is "after the resizes" "$expected" 64,5
    tm send-keys -t 0 Enter
    wait_for "Error file-name [T.FHL]:"
    tm send-keys -t 0 Enter
    wait_for_file rc.txt
    [ "$(cat "$work/rc.txt")" = "exit=0" ] || fail "$(cat "$work/rc.txt")"
    modes_kept
    # 64 characters leave no room for the extension.
    [ -e "$work/$long" ] || fail "$long not written: $(ls "$work")"
    ;;
  park_and_repaint_during_run)
    # While the run waits for its document (a FIFO nobody writes yet), the
    # cursor stands at the start of the empty line below the title; after
    # Ctrl-Z and fg the screen is drawn anew at once, and so it is after a
    # resize, the note below the title following the size (the screen was
    # drawn on a pane of 60x20, with the note).
    mkfifo "$work/P.DOC"
    start_bash
    tm resize-window -t 0 -x 60 -y 20
    type_line "$(printf '%q' "$prog") 'P;'"
    wait_for "Dokument, Listendatei"
    sleep 0.3
    small="$(title_rows | head -n 3; echo "terminal is 60x20; SATZPRO draws 80x25")"
    screen_is "during the run" "$small" 0,4
    tm send-keys -t 0 C-z
    wait_for "Stopped"
    type_line 'fg'
    sleep 0.5
    screen_is "after fg" "$small" 0,4
    resize_through "run"
    sleep 0.3
    screen_is "after the resizes" "$(title_rows)" 0,4
    printf 'x\r\n' > "$work/P.DOC"
    wait_for "SATZPRO - Programmende"
    [ "$(rows 5 6)" = "$(printf '%s\n' "" "SATZPRO - Programmende")" ] ||
      fail "closing rows differ"
    sleep 0.3
    type_line 'stty -a > stty.txt'
    modes_kept
    [ -e "$work/P.LST" ] || fail "P.LST not written"
    ;;
  standard_input_on_the_terminal)
    # "-" reads standard input, never the keyboard: on the terminal it is a
    # usage error, and so is a document that is the terminal.
    start -
    wait_for_file rc.txt
    [ "$(cat "$work/rc.txt")" = "exit=1" ] || fail "-: $(cat "$work/rc.txt")"
    [ "$(tm capture-pane -p -t 0 | sed -n 1p)" = \
      "satzpro: standard input is a terminal; give a file or a pipe" ] || fail "- on the terminal"
    tm kill-server
    rm -f "$work/rc.txt"
    start -q /dev/tty
    wait_for_file rc.txt
    [ "$(cat "$work/rc.txt")" = "exit=1" ] || fail "/dev/tty: $(cat "$work/rc.txt")"
    [ "$(tm capture-pane -p -t 0 | sed -n 1p)" = \
      "satzpro: /dev/tty: is a terminal; give a file or a pipe" ] || fail "/dev/tty"
    modes_kept
    [ "$(LC_ALL=C ls "$work")" = "$(printf 'T.DOC\nTEST.DOC\nrc.txt\nstty.txt\nstty0.txt')" ] || fail "files: $(ls "$work")"
    ;;
  *)
    echo "unknown scenario $scenario"
    exit 2
    ;;
esac
echo "pass $scenario"
