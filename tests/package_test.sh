#!/usr/bin/env bash
# Packs the build into the Debian package as `make package` does (cpack with the build's own
# configuration, stripped, in a temporary folder) and reads what was packed: the control fields,
# the files, the stripped programs, the metadata. lintian and appstreamcli judge it where they
# are installed. Without dpkg's tools the test is skipped.
#   package_test.sh CPACK BUILD-DIR VERSION
set -eu
cpack=$1
build=$2
version=$3
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v $tool > /dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/pack" > "$work/cpack.txt" 2>&1 ||
  { cat "$work/cpack.txt"; fail "cpack"; }
deb=$work/pack/rodida_${version}_$(dpkg --print-architecture).deb
[ -s "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/pack")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = rodida ] && [ "$(field Version)" = "$version" ] || fail "name or version"
for name in Section Priority Maintainer; do
  [ -n "$(field $name)" ] || fail "no $name field"
done
[ "$(field Suggests)" = linuxcnc-uspace ] || fail "Suggests: $(field Suggests)"
[ "$(field Description | wc -l)" -gt 2 ] || fail "the description has no long text"
dpkg-deb -c "$deb" | awk '{ print $6 }' > "$work/files.txt"
for file in bin/rodida bin/rodida-sim share/man/man1/rodida.1.gz share/man/man1/rodida-sim.1.gz \
            share/applications/rodida.desktop share/icons/hicolor/scalable/apps/rodida.svg \
            share/mime/packages/rodida.xml share/doc/rodida/copyright \
            share/doc/rodida/changelog.gz; do
  grep -qx "./usr/$file" "$work/files.txt" || fail "$file is not in the package"
done
grep -Ev '^\./usr/(bin|share)/' "$work/files.txt" | grep -v '^\./\(usr/\)\?$' &&
  fail "files outside /usr/bin and /usr/share"
grep '\.[1-9]$' "$work/files.txt" && fail "a man page is not gzipped"

dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr
# Every library the programs load comes from a package that Depends names.
depends=$(field Depends)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libraries=$(readelf -d "$usr"/bin/* | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | sort -u)
for library in $libraries; do
  owner=$(dpkg -S "*/$multiarch/$library" | sed -n '1s/:.*//p')
  [[ ", $depends," =~ ", $owner"[\ ,] ]] || fail "$library ($owner) is not in Depends: $depends"
done
[[ $depends == *libqt6widgets6* && $depends == *zlib1g* ]] || fail "Depends: $depends"
for program in rodida rodida-sim; do
  readelf -S "$usr/bin/$program" | grep -E '\.symtab|\.debug_' && fail "$program is not stripped"
done
[ "$("$usr/bin/rodida-sim" --version)" = "rodida-sim $version" ] || fail "the packed rodida-sim"
zcat "$usr/share/doc/rodida/changelog.gz" | head -1 | grep -q "^rodida ($version) " ||
  fail "the changelog's top entry is not $version"
head -1 "$usr/share/doc/rodida/copyright" | grep -q '^Format: .*copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
metainfo=$(echo "$usr"/share/metainfo/*.metainfo.xml)
[ -f "$metainfo" ] || fail "not one AppStream file: $metainfo"
grep -q "<id>$(basename "$metainfo" .metainfo.xml)</id>" "$metainfo" || fail "metainfo id"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"/>" "$metainfo" || fail "no release $version"
grep -q '<launchable type="desktop-id">rodida.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch the desktop entry"

if command -v lintian > /dev/null; then
  lintian "$deb" 2>&1 | grep -v '^running with root privileges' | tee "$work/lintian.txt"
  grep -q '^E:' "$work/lintian.txt" && fail "lintian reports errors"
else
  echo "lintian skipped: it is not installed"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
else
  echo "appstreamcli validate skipped: it is not installed"
fi
echo "packed and read: $(basename "$deb"), $(wc -l < "$work/files.txt") entries"
