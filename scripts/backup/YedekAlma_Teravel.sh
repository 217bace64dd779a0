#!/usr/bin/env bash
# Backs the program's database up with mariadb-dump.
#
# The connection comes from the option file the program writes into its settings folder just
# before it starts this script (readable by its owner only; no password on a command line).
# The dump goes into the target folder chosen on the backup folder screen (hedefpath.txt in the
# settings folder), or into "yedekler" beside this script when none was chosen. The outcome is
# written to yedekleme.log in the settings folder, since nobody watches this script run.
set -u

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
if mariadb-dump --defaults-extra-file="$OPTIONS" --single-transaction --routines --triggers \
     --default-character-set=utf8mb4 "$DB" >"$PART" 2>>"$LOG"; then
  mv "$PART" "$FILE"
  log "yedek alındı: $FILE"
else
  rm -f "$PART"
  log "yedek alınamadı"
  exit 1
fi
