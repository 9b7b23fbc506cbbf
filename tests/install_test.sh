#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses what was installed: both programs answer
# --version, the runner draws an example, and the desktop files are where a desktop looks.
#   install_test.sh BUILD-DIR EXAMPLES
set -eu
build=$1
examples=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$prefix/install.txt" || fail "cmake --install"
for file in bin/rodida bin/rodida-sim share/applications/rodida.desktop \
            share/icons/hicolor/scalable/apps/rodida.svg share/mime/packages/rodida.xml \
            share/man/man1/rodida.1 share/man/man1/rodida-sim.1; do
  [ -s "$prefix/$file" ] || fail "$file was not installed"
done

# The installed programs, not the build's: without a display, and away from the build folder.
cd "$prefix"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/rodida" --version)
[[ $version =~ ^rodida\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "rodida --version said '$version'"
sim_version=$("$prefix/bin/rodida-sim" --version)
[ "$sim_version" = "rodida-sim ${version#rodida }" ] || fail "rodida-sim --version: $sim_version"
cp "$examples/helix.cnc" "$prefix/helix.cnc"
summary=$("$prefix/bin/rodida-sim" "$prefix/helix.cnc" --png "$prefix/helix.png")
[[ $summary == arcs:* ]] || fail "the installed runner printed '$summary'"
[ -s "$prefix/helix.LOG" ] && [ -s "$prefix/helix.png" ] || fail "no log or picture"

grep -q '^Exec=rodida %f$' share/applications/rodida.desktop || fail "desktop entry Exec"
grep -q '^MimeType=text/x-cnc-part-program;$' share/applications/rodida.desktop ||
  fail "the desktop entry does not open part programs"
grep -q 'glob pattern="\*.cnc"' share/mime/packages/rodida.xml || fail "no .cnc glob"
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate share/applications/rodida.desktop || fail "desktop-file-validate"
fi
if command -v xmllint > /dev/null; then
  xmllint --noout share/mime/packages/rodida.xml share/icons/hicolor/scalable/apps/rodida.svg ||
    fail "xmllint"
fi
if command -v update-mime-database > /dev/null; then
  update-mime-database "$prefix/share/mime" || fail "update-mime-database"
  grep -q 'text/x-cnc-part-program' "$prefix/share/mime/globs2" || fail "the type is not in globs2"
fi
if command -v groff > /dev/null; then
  for page in rodida rodida-sim; do
    groff -man -ww -z -K utf8 "share/man/man1/$page.1" 2>&1 | grep . && fail "$page.1 warns"
    grep -q "${version#rodida }" "share/man/man1/$page.1" || fail "$page.1 has no version"
  done
fi
echo "installed and ran: $version"
