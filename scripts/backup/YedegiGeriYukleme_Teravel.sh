#!/usr/bin/env bash
# Restores the program's database from a dump made by YedekAlma_Teravel.sh.
#
# Which dump: the file given as the first argument (the program names the one the operator
# confirmed); otherwise the source chosen on the backup folder screen (kaynakpath.txt in the
# settings folder): that file, or the newest dump in that folder; otherwise the newest dump in
# the target folder (hedefpath.txt) or in "yedekler" beside this script.
#
# Before the dump is loaded, the current data is dumped into "geri-yukleme-oncesi" under the
# target folder, so a restore can be undone by restoring that file; when that safety dump
# cannot be made, nothing is loaded. The connection comes from the option file the program
# writes into its settings folder (readable by its owner only). Progress and the outcome go to
# the standard error output (shown by the program) and to yedekleme.log in the settings folder;
# the standard output names the safety dump ("güvenlik yedeği: <file>") and, on success, the
# dump restored ("geri yüklendi: <file>").
set -u
umask 077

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

TARGET=$(first_line "$CONFIG_DIR/hedefpath.txt")
TARGET=${TARGET:-$HERE/yedekler}

DUMP=${1:-}
if [ -z "$DUMP" ]; then
  SOURCE=$(first_line "$CONFIG_DIR/kaynakpath.txt")
  if [ -n "$SOURCE" ] && [ -f "$SOURCE" ]; then
    DUMP=$SOURCE
  elif [ -n "$SOURCE" ] && [ -d "$SOURCE" ]; then
    DUMP=$(newest_dump "$SOURCE")
  fi
fi
[ -n "$DUMP" ] || DUMP=$(newest_dump "$TARGET")
if [ -z "$DUMP" ] || [ ! -f "$DUMP" ] || [ ! -r "$DUMP" ]; then
  log "geri yüklenecek yedek bulunamadı${DUMP:+: $DUMP}"
  exit 1
fi

ERR=$(mktemp) || exit 1
SAFETY_DIR="$TARGET/geri-yukleme-oncesi"
SAFETY="$SAFETY_DIR/${DB}_$(date +%Y%m%d_%H%M%S).sql"
trap 'rm -f "$ERR" "$SAFETY.part"' EXIT

echo "şu anki veriler yedekleniyor: $SAFETY" >&2
if ! mkdir -p "$SAFETY_DIR" \
   || ! mariadb-dump --defaults-extra-file="$OPTIONS" --single-transaction --routines --triggers \
          --default-character-set=utf8mb4 "$DB" >"$SAFETY.part" 2>"$ERR" \
   || ! mv "$SAFETY.part" "$SAFETY"; then
  log "şu anki verilerin yedeği alınamadı, geri yükleme yapılmadı: $(tr '\n' ' ' <"$ERR")"
  exit 1
fi
log "geri yükleme öncesi yedek alındı: $SAFETY"
echo "güvenlik yedeği: $SAFETY"

echo "yedek geri yükleniyor: $DUMP" >&2
if mariadb --defaults-extra-file="$OPTIONS" --default-character-set=utf8mb4 "$DB" <"$DUMP" 2>"$ERR"; then
  log "yedek geri yüklendi: $DUMP"
  echo "geri yüklendi: $DUMP"
else
  log "yedek geri yüklenemedi: $DUMP: $(tr '\n' ' ' <"$ERR")"
  exit 1
fi
