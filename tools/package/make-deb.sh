#!/usr/bin/env bash
# Makes the Debian package ocuvi_<version>_amd64.deb from `cmake --install`
# of a finished build, and prints its path.
#   tools/package/make-deb.sh BUILD OUT [COMPRESSION]
# BUILD is the build folder, OUT the folder the package goes to. COMPRESSION
# is dpkg-deb's (-Z): xz by default; the tests take gzip, which is quicker.
# OCUVI_RELEASE_PUBLIC_KEY names the PEM file of the release's public key
# (Ed25519), installed as /opt/ocuvi/updater-public-key.pem, the key the
# updater checks update descriptions with; without it the package has none
# and says so.
# Runs as any user: the package's files belong to root all the same.
set -euo pipefail
umask 022

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "$1" && pwd)
out=$(cd "$2" && pwd)
compression=${3:-xz}

work=$(mktemp -d "${TMPDIR:-/tmp}/ocuvi-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
root=$work/root
app=$root/opt/ocuvi

# One-per-line list, comments and blank lines left out, joined with ", ".
list() {
  grep -vE '^\s*(#|$)' "$1" | paste -sd, - | sed 's/,/, /g'
}

if ! DESTDIR=$root cmake --install "$build" --prefix /opt/ocuvi >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  exit 1
fi
# Stripped as Debian strips: the build's line tables stay in the build.
mapfile -t elves < <(find "$app" -type f \( -name '*.so' -o -perm -u+x \) | sort)
for elf in "${elves[@]}"; do
  case $elf in
    *.so) strip --strip-unneeded --remove-section=.comment --remove-section=.note "$elf" ;;
    *) strip --remove-section=.comment --remove-section=.note "$elf" ;;
  esac
done

# The release key: only a public Ed25519 key goes in.
release_key=${OCUVI_RELEASE_PUBLIC_KEY:-}
if [ -n "$release_key" ]; then
  if ! openssl pkey -pubin -in "$release_key" -noout -text 2>/dev/null | grep -q '^ED25519 Public-Key'; then
    echo "make-deb: $release_key is no public Ed25519 key in PEM form" >&2
    exit 1
  fi
  install -m 644 "$release_key" "$app/updater-public-key.pem"
else
  echo "make-deb: no OCUVI_RELEASE_PUBLIC_KEY: the installed updater refuses every update description" \
    "until /opt/ocuvi/updater-public-key.pem is given (README, \"Debian package\")" >&2
fi

# The version the studio itself reports: the project's.
version=$("$app/Ocuvi" --version | sed -n 's/^Ocuvi //p')
if [ -z "$version" ]; then
  echo "make-deb: the installed studio gives no version" >&2
  exit 1
fi

doc=$root/usr/share/doc/ocuvi
install -d "$doc" "$root/usr/share/lintian/overrides" "$root/DEBIAN"
install -m 644 "$here/copyright" "$doc/copyright"
install -m 644 "$here/lintian-overrides" "$root/usr/share/lintian/overrides/ocuvi"
# The date of the commit built, so the same sources give the same package.
date=$(git -C "$here" log -1 --format=%aD 2>/dev/null || date -R)
printf 'ocuvi (%s) unstable; urgency=medium\n\n  * Ocuvi %s.\n\n -- %s  %s\n' \
  "$version" "$version" "Ocuvi developers <packages@ocuvi.example>" "$date" | gzip -9n >"$doc/changelog.gz"
install -m 755 "$here/postinst" "$here/prerm" "$here/postrm" "$root/DEBIAN/"

# The libraries the programs load, as Debian packages; the studio's own
# libraries beside them are the package's and need no entry.
mkdir -p "$work/shlibs/debian"
printf 'Source: ocuvi\n\nPackage: ocuvi\nArchitecture: amd64\n' >"$work/shlibs/debian/control"
if ! shlibs=$(cd "$work/shlibs" && dpkg-shlibdeps -O "${elves[@]/#/-e}" 2>"$work/shlibdeps.log"); then
  grep -v "can't extract name and version" "$work/shlibdeps.log" >&2
  exit 1
fi
depends=${shlibs#shlibs:Depends=}
extra=$(list "$here/depends.txt")
[ -n "$extra" ] && depends="$depends, $extra"
recommends=$(list "$here/recommends.txt")
suggests=$(list "$here/suggests.txt")

(cd "$root" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 644 "$root/DEBIAN/md5sums"
size=$(du -sk --exclude=DEBIAN "$root" | cut -f1)
control=$(<"$here/control.in")
control=${control//@VERSION@/$version}
control=${control//@INSTALLED_SIZE@/$size}
control=${control//@DEPENDS@/$depends}
control=${control//@RECOMMENDS@/$recommends}
control=${control//@SUGGESTS@/$suggests}
printf '%s\n' "$control" | grep -v -e '^Recommends: *$' -e '^Suggests: *$' >"$root/DEBIAN/control"

package=$out/ocuvi_${version}_amd64.deb
dpkg-deb --root-owner-group -Z"$compression" --build "$root" "$package" >/dev/null
echo "$package"
