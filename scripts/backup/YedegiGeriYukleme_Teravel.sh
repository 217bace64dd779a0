#!/usr/bin/env bash
# Restores the program's database from a dump made by YedekAlma_Teravel.sh.
#
# Which dump: the file given as the first argument; otherwise the source chosen on the backup
# folder screen (kaynakpath.txt in the settings folder): that file, or the newest dump in that
# folder; otherwise the newest dump in the target folder (hedefpath.txt) or in "yedekler" beside
# this script. The connection comes from the option file the program writes into its settings
# folder (readable by its owner only). The outcome is written to yedekleme.log there.
set -u

CONFIG_DIR="${TERAVEL_CONFIG_DIR:-${XDG_CONFIG_HOME:-$HOME/.config}/Trovik}"
OPTIONS="$CONFIG_DIR/teravel-backup.cnf"
LOG="$CONFIG_DIR/yedekleme.log"
HERE=$(cd "$(dirname "$0")" && pwd)

log() { printf '%s geri yükleme: %s\n' "$(date '+%Y-%m-%d %H:%M:%S')" "$*" >>"$LOG" 2>/dev/null; echo "$*" >&2; }

if [ ! -r "$OPTIONS" ]; then
  log "bağlantı bilgileri bulunamadı ($OPTIONS)"
  exit 1
fi
DB=$(sed -n 's/^database[[:space:]]*=[[:space:]]*//p' "$OPTIONS" | head -n1)
DB=${DB:-teravel}

first_line() { [ -r "$1" ] && head -n1 "$1" | tr -d '\r'; }
newest_dump() { ls -1t "$1"/*.sql 2>/dev/null | head -n1; }

DUMP=${1:-}
if [ -z "$DUMP" ]; then
  SOURCE=$(first_line "$CONFIG_DIR/kaynakpath.txt")
  if [ -n "$SOURCE" ] && [ -f "$SOURCE" ]; then
    DUMP=$SOURCE
  elif [ -n "$SOURCE" ] && [ -d "$SOURCE" ]; then
    DUMP=$(newest_dump "$SOURCE")
  fi
fi
if [ -z "$DUMP" ]; then
  TARGET=$(first_line "$CONFIG_DIR/hedefpath.txt")
  DUMP=$(newest_dump "${TARGET:-$HERE/yedekler}")
fi
if [ -z "$DUMP" ] || [ ! -r "$DUMP" ]; then
  log "geri yüklenecek yedek bulunamadı"
  exit 1
fi

if mariadb --defaults-extra-file="$OPTIONS" --default-character-set=utf8mb4 "$DB" <"$DUMP" 2>>"$LOG"; then
  log "yedek geri yüklendi: $DUMP"
else
  log "yedek geri yüklenemedi: $DUMP"
  exit 1
fi
