"""The frame of the check scripts under tests/: files in and out, and a run
of named checks, each in a fresh temporary directory.

A check is a function of the directory that returns the list of problems it
found (empty when it passed). run_checks prints "pass NAME" or "FAIL NAME"
and the problems of each, then "N passed, M failed", and returns the exit
status: 1 when a check failed.
"""

import tempfile


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def run_checks(checks):
    passed = failed = 0
    for name, check in checks:
        with tempfile.TemporaryDirectory() as work:
            problems = check(work)
        if problems:
            failed += 1
            print("FAIL %s" % name)
            for p in problems:
                print("  " + p)
        else:
            passed += 1
            print("pass %s" % name)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0
