#!/usr/bin/env bash
# The user manual that "Hilfe zum Programm" opens lies in the build beside
# the data folder (share/vaxo/Doku/vaxo.htm), as the installation has it:
# every jump of its contents has its target, every picture it shows is a
# PNG file beside it, and it explains every switch the command line takes.
set -uo pipefail
BUILD="${KOLVANE_BUILD:?}"
SOURCE="$(cd "$(dirname "$0")/../.." && pwd)"
doku="$BUILD/share/vaxo/Doku"
manual="$doku/vaxo.htm"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[ -d "$BUILD/share/vaxo/data" ] || { echo "FAIL: no data folder $BUILD/share/vaxo/data"; exit 1; }
[ -s "$manual" ] || { echo "FAIL: no manual $manual beside the data folder"; exit 1; }
iconv -f UTF-8 -t UTF-8 "$manual" >/dev/null 2>&1 || fail "the manual is not UTF-8"
# One line, so that a tag broken over lines is read whole.
text="$(tr '\n\r' '  ' <"$manual")"
grep -q '<html lang="de">' <<<"$text" || fail "no <html lang=\"de\">"
grep -qi '<meta charset="utf-8">' <<<"$text" || fail "no <meta charset=\"utf-8\">"

# Every jump within the page has its target, and there is a contents list.
mapfile -t targets < <(grep -o 'href="#[^"]*"' <<<"$text" | sed 's/^href="#//; s/"$//' | sort -u)
[ "${#targets[@]}" -ge 10 ] || fail "only ${#targets[@]} jumps within the manual: no contents list"
mapfile -t ids < <(grep -o ' id="[^"]*"' <<<"$text" | sed 's/^ id="//; s/"$//' | sort)
dup="$(printf '%s\n' "${ids[@]}" | uniq -d)"
[ -z "$dup" ] || fail "ids given twice: $dup"
# grep reads the ids from a string: in a pipe its early end would kill the
# writer, which pipefail would count as no match.
id_lines="$(printf '%s\n' "${ids[@]}")"
for t in "${targets[@]}"; do
  grep -qxF -- "$t" <<<"$id_lines" || fail "href=\"#$t\" has no id=\"$t\""
done

# Every picture is a PNG file in the manual's folder.
mapfile -t pictures < <(grep -o '<img [^>]*>' <<<"$text" | grep -o ' src="[^"]*"' | sed 's/^ src="//; s/"$//')
[ "${#pictures[@]}" -ge 1 ] || fail "the manual shows no picture"
png_signature="$(printf '\211PNG\r\n\032\n' | od -An -tx1)"
for p in "${pictures[@]}"; do
  case "$p" in
    /* | *:* | *..*) fail "picture $p lies outside the manual's folder"; continue ;;
  esac
  if [ ! -f "$doku/$p" ]; then
    fail "picture $p does not exist"
  elif [ "$(head -c 8 "$doku/$p" | od -An -tx1)" != "$png_signature" ]; then
    fail "picture $p is no PNG"
  fi
done

# The switches, as the command line's table holds them.
table="$(tr '\n' ' ' <"$SOURCE/shell/command_line.h" | grep -o 'batch_switches = {[^}]*}')"
mapfile -t switches < <(grep -o '"[^"]*"' <<<"$table" | tr -d '"')
[ "${#switches[@]}" -ge 1 ] || fail "no switches read from shell/command_line.h (batch_switches)"
for s in "${switches[@]}"; do
  grep -qF -- "<code>$s</code>" <<<"$text" || fail "the manual does not name the switch $s"
done

[ "$failures" -eq 0 ] || exit 1
echo "manual $manual: ${#targets[@]} jumps, ${#pictures[@]} pictures, switches ${switches[*]}"
