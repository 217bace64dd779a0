#!/usr/bin/env bash
# The embedded server of ./run: no administrator login over TCP, the program's own account
# still works there, and the administrator still gets in through the socket; both for a server
# started fresh and for one an older ./run left running with its passwordless TCP accounts.
set -uo pipefail
source "$(dirname "$0")/../../scripts/common.sh"

TMP=$(mktemp -d /tmp/teravel-embedded.XXXXXX)
SOCK="$TMP/s/mariadb.sock"
mkdir -m 0700 "$TMP/s"
cleanup() { stop_mariadb "$TMP/db" "$SOCK"; rm -rf "$TMP"; }
trap cleanup EXIT
failures=0
check() { # check DESCRIPTION EXPECTED(0|1) COMMAND...
  local what=$1 want=$2; shift 2
  "$@" >/dev/null 2>&1; local got=$(( $? == 0 ? 0 : 1 ))
  if [ "$got" != "$want" ]; then echo "FAIL: $what"; failures=$((failures + 1)); else echo "ok: $what"; fi
}
tcp() { mariadb --no-defaults --protocol=TCP -h127.0.0.1 -P"$PORT" "$@" -e 'SELECT 1'; }
start_on_free_port() { # start_on_free_port FUNCTION
  local try
  for try in 1 2 3 4 5; do
    PORT=$((20000 + RANDOM % 30000))
    "$1" "$TMP/db" "$SOCK" "$PORT" && return 0
    stop_mariadb "$TMP/db" "$SOCK"
  done
  return 1
}
program_account() {
  mariadb --no-defaults -S "$SOCK" -uroot -e \
    "CREATE USER 'teravel'@'127.0.0.1' IDENTIFIED BY 'eigenes-Passwort'; GRANT ALL ON teravel.* TO 'teravel'@'127.0.0.1'"
}

# An install as an older ./run left it: root reachable over TCP without a password.
start_on_free_port start_mariadb || { echo "FAIL: server did not start"; exit 1; }
program_account
check "before tightening, the old server lets root in over TCP" 0 tcp -uroot
secure_embedded_mariadb "$TMP/db" "$SOCK" "$PORT"
for user in root "" nobody; do
  check "tightened: TCP login as '$user' without a password refused" 1 tcp -u"$user"
done
check "tightened: the program's account over TCP" 0 tcp -uteravel -peigenes-Passwort
check "tightened: root through the socket" 0 mariadb --no-defaults -S "$SOCK" -uroot -e 'SELECT 1'
stop_mariadb "$TMP/db" "$SOCK"

# A fresh install: refused from the first connection on.
rm -rf "$TMP/db" "$TMP/db.init.sql"
start_on_free_port start_embedded_mariadb || { echo "FAIL: embedded server did not start"; exit 1; }
check "fresh: TCP login as root refused" 1 tcp -uroot
check "fresh: root through the socket" 0 mariadb --no-defaults -S "$SOCK" -uroot -e 'SELECT 1'
remaining=$(mariadb --no-defaults -S "$SOCK" -uroot -N -e \
  "SELECT COUNT(*) FROM mysql.global_priv WHERE (User IN ('root', '')) AND Host <> 'localhost'")
check "fresh: no administrator or anonymous account but root@localhost" 0 test "$remaining" = 0

[ "$failures" = 0 ]
