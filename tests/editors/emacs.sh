#!/usr/bin/env bash
# Emacs with editors/emacs/satzpro-mode.el: the tests of
# satzpro-mode-test.el (detection, faces at the positions of positions.txt,
# comments, compile-command and the compilation buffer):
#   emacs.sh PROGRAM SOURCE_DIR
set -u
prog=$1
src=$2
here=$src/tests/editors
. "$here/common.sh"
require emacs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export PATH="$(dirname "$prog"):$PATH"
cp "$here/SYNTAX.DOC" "$here/MARKERS.doc" .
detection_files > detect.txt
sample_diagnostics > sample.txt
problem_document
HOME=$work TMPDIR=$work emacs -batch -Q -L "$src/editors/emacs" -l "$here/satzpro-mode-test.el" \
  -f ert-run-tests-batch-and-exit 2>&1 || fail "the Emacs tests failed"
echo pass
