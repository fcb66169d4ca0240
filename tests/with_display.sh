#!/usr/bin/env bash
# Runs a command on a private Xvfb server that lives exactly as long as the
# command. The display in $DISPLAY, if any, is never used: the windows a test
# opens must not cover the user's work, and what a test reads back must not
# come from another program's window, or from another test's running beside it.
set -u
command -v Xvfb >/dev/null || { echo "with_display: no Xvfb (apt-get install xvfb)" >&2; exit 2; }
dir=$(mktemp -d)
xpid=
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
mkfifo "$dir/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/displayfd" 2>"$dir/xvfb.log" &
xpid=$!
read -r number <"$dir/displayfd" || number=
if [ -z "$number" ]; then
  echo "with_display: Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 2
fi
DISPLAY=":$number" "$@"
