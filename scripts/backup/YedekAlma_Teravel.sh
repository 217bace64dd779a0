#!/usr/bin/env bash
# Backs the program's database up with mariadb-dump.
#
# The connection comes from the option file the program writes into its settings folder just
# before it starts this script and removes when the script ends (readable by its owner only; no
# password on a command line). The dump goes into the target folder chosen on the backup folder
# screen (hedefpath.txt in the settings folder), or into "yedekler" beside this script when none
# was chosen; it is readable by its owner only. Progress and the outcome go to the standard
# error output (shown by the program) and to yedekleme.log in the settings folder; on success
# the last line of the standard output is "yedek: <file>".
set -u
umask 077

CONFIG_DIR="${TERAVEL_CONFIG_DIR:-${XDG_CONFIG_HOME:-$HOME/.config}/Trovik}"
OPTIONS="$CONFIG_DIR/teravel-backup.cnf"
LOG="$CONFIG_DIR/yedekleme.log"
HERE=$(cd "$(dirname "$0")" && pwd)

log() { printf '%s yedek alma: %s\n' "$(date '+%Y-%m-%d %H:%M:%S')" "$*" >>"$LOG" 2>/dev/null; echo "$*" >&2; }

if [ ! -r "$OPTIONS" ]; then
  log "bağlantı bilgileri bulunamadı ($OPTIONS)"
  exit 1
fi
DB=$(sed -n 's/^database[[:space:]]*=[[:space:]]*//p' "$OPTIONS" | head -n1)
DB=${DB:-teravel}

TARGET=""
[ -r "$CONFIG_DIR/hedefpath.txt" ] && TARGET=$(head -n1 "$CONFIG_DIR/hedefpath.txt" | tr -d '\r')
[ -n "$TARGET" ] || TARGET="$HERE/yedekler"
if ! mkdir -p "$TARGET"; then
  log "hedef klasör oluşturulamadı: $TARGET"
  exit 1
fi

FILE="$TARGET/${DB}_$(date +%Y%m%d_%H%M%S).sql"
PART="$FILE.part"
ERR=$(mktemp) || exit 1
trap 'rm -f "$ERR" "$PART"' EXIT
echo "yedek alınıyor: $FILE" >&2
if mariadb-dump --defaults-extra-file="$OPTIONS" --single-transaction --routines --triggers \
     --default-character-set=utf8mb4 "$DB" >"$PART" 2>"$ERR" && mv "$PART" "$FILE"; then
  log "yedek alındı: $FILE"
  echo "yedek: $FILE"
else
  log "yedek alınamadı: $(tr '\n' ' ' <"$ERR")"
  exit 1
fi
