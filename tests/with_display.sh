#!/usr/bin/env bash
# Runs a command on a private Xvfb server that lives exactly as long as the
# command. The display in $DISPLAY, if any, is never used: the windows a test
# opens must not cover the user's work, and what a test reads back must not
# come from another program's window, or from another test's running beside it.
# Interrupted (SIGINT, SIGTERM, SIGHUP), it ends the command and the server
# before it ends itself.
set -u
command -v Xvfb >/dev/null || { echo "with_display: no Xvfb (apt-get install xvfb)" >&2; exit 2; }
dir=$(mktemp -d)
xpid=
cpid=
cleanup() {
  [ -n "$cpid" ] && kill -TERM "$cpid" 2>/dev/null && wait "$cpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
mkfifo "$dir/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/displayfd" 2>"$dir/xvfb.log" &
xpid=$!
read -r number <"$dir/displayfd" || number=
if [ -z "$number" ]; then
  echo "with_display: Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 2
fi
# The command runs in the background, its standard input kept, so that a
# signal reaches the traps above at once rather than when the command ends.
DISPLAY=":$number" "$@" <&0 &
cpid=$!
wait "$cpid"
status=$?
cpid=
exit "$status"
