# Shared set-up steps for ./run and ./test: packages, build, and a private MariaDB server.
# Sourced, not executed.

TERAVEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${TERAVEL_BUILD_DIR:-$TERAVEL_ROOT/build}

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-mysql qt6-serialport-dev
  qt6-translations-l10n libgl-dev
  libsodium-dev libkainjow-mustache-dev
  mariadb-server mariadb-client
  xvfb xauth poppler-utils socat
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -q \
    --no-install-recommends "${missing[@]}"
}

build_program() {
  local type=${1:-RelWithDebInfo}
  cmake -S "$TERAVEL_ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
  cmake --build "$BUILD_DIR" -j "$(nproc)"
}

# Starts a private MariaDB server in DATADIR (initialising it on first use).
# start_mariadb DATADIR SOCKET [PORT [SERVER OPTION...]]  — with no PORT (or an empty one) the
# server listens on the socket only; further options go to mariadbd after the defaults below,
# so they override them (the benchmarks give the server a larger buffer pool and log).
start_mariadb() {
  local datadir=$1 socket=$2 port=${3:-}
  shift 2
  if [ $# -gt 0 ]; then shift; fi
  mkdir -p "$datadir"
  if [ ! -d "$datadir/mysql" ]; then
    # Initialising has been seen to fail once on a busy machine; a second try starts clean.
    local try
    for try in 1 2; do
      mariadb-install-db --no-defaults --user="$(id -un)" --auth-root-authentication-method=normal \
        --skip-test-db --datadir="$datadir" >"$datadir.install.log" 2>&1 && break
      [ "$try" = 2 ] && { cat "$datadir.install.log"; return 1; }
      rm -rf "$datadir" && mkdir -p "$datadir"
    done
  fi
  local net=(--skip-networking)
  [ -n "$port" ] && net=(--bind-address=127.0.0.1 --port="$port")
  mariadbd --no-defaults --user="$(id -un)" --datadir="$datadir" --socket="$socket" \
    --pid-file="$datadir/mariadbd.pid" "${net[@]}" --innodb-log-file-size=16M \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_turkish_ci \
    --log-error="$datadir/error.log" "$@" >/dev/null 2>&1 &
  local i
  for i in $(seq 1 100); do
    mariadb-admin --no-defaults -S "$socket" -uroot ping >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  echo "MariaDB did not start; see $datadir/error.log" >&2
  tail -20 "$datadir/error.log" >&2
  return 1
}

# The embedded server of ./run. The program reaches it over TCP on 127.0.0.1:PORT with its own
# account and password; the administrator (root, no password) only through SOCKET, which lies in
# a folder only the user may enter. TCP connections are matched by address alone (no name
# look-up), so one from 127.0.0.1 can never pass as 'localhost', and every administrator or
# anonymous account that TCP could reach is removed, before the first connection is taken
# (--init-file) and again on each start of ./run (an install made before stays tightened).
# start_embedded_mariadb DATADIR SOCKET PORT
start_embedded_mariadb() {
  local datadir=$1 socket=$2 port=$3
  local init="$datadir.init.sql"
  embedded_admin_sql >"$init"
  start_mariadb "$datadir" "$socket" "$port" --skip-name-resolve --init-file="$init"
}

# The statement removing every administrator and anonymous account other than root@localhost.
embedded_admin_sql() {
  local host extra=""
  host=$(hostname 2>/dev/null || true)
  case "$host" in
    ""|localhost|*"'"*|*"\\"*) ;;
    *) extra=", 'root'@'$host', ''@'$host'" ;;
  esac
  printf "DROP USER IF EXISTS 'root'@'127.0.0.1', 'root'@'::1', 'root'@'%%', ''@'localhost', ''@'%%'%s;\n" "$extra"
}

# Tightens a running embedded server through its socket: drops the accounts above; a server
# started without --skip-name-resolve (by an older ./run) is restarted with it.
# secure_embedded_mariadb DATADIR SOCKET PORT
secure_embedded_mariadb() {
  local datadir=$1 socket=$2 port=$3
  embedded_admin_sql | mariadb --no-defaults -S "$socket" -uroot || return 1
  if [ "$(mariadb --no-defaults -S "$socket" -uroot -N -e 'SELECT @@skip_name_resolve')" != 1 ]; then
    echo "Restarting the embedded database server without host name look-ups"
    stop_mariadb "$datadir" "$socket"
    start_embedded_mariadb "$datadir" "$socket" "$port"
  fi
}

# Stops the server whose pid file is in DATADIR and waits until it has exited.
stop_mariadb() {
  local datadir=$1 socket=$2 pid
  pid=$(cat "$datadir/mariadbd.pid" 2>/dev/null) || return 0
  mariadb-admin --no-defaults -S "$socket" -uroot shutdown >/dev/null 2>&1 || kill "$pid" 2>/dev/null
  while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
}
