#!/usr/bin/env bash
# Runs a command of this clone inside a Debian 13 (trixie) root, so the same
# scripts build and test on a second distribution.
#
#   scripts/debian-root.sh COMMAND [ARG...]    e.g. scripts/debian-root.sh scripts/test.sh
#
# The root is made once with debootstrap from the mirror the host's apt uses,
# and the packages of scripts/packages.sh are installed in it; it is kept in
# QUILLMERE_ROOT_CACHE (/var/cache/quillmere) and made anew when the package
# list or the way it is made changes. Each run enters it in a mount namespace of its
# own: the clone at its own path, its build trees from build/debian-13/ (so
# the presets keep their folders apart from the host's), a /tmp of its own,
# and the root bind-mounted onto itself and made the namespace's root with
# pivot_root, as the engine's sandbox and unprivileged user namespaces need.
# Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
clone="$PWD"

release=trixie
cache="${QUILLMERE_ROOT_CACHE:-/var/cache/quillmere}"
builds="$clone/build/debian-13"

if ((EUID != 0)); then
  echo "error: making and entering the Debian 13 root needs root" >&2
  exit 1
fi
(($# > 0)) || {
  echo "usage: $0 COMMAND [ARG...]" >&2
  exit 2
}

# The Debian mirror of the host's own apt sources (deb822 or one-line form).
host_mirror() {
  local uris
  uris=$(
    sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null || true
    sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*\).*/\2/p' \
      /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true
  )
  tr ' ' '\n' <<<"$uris" | grep -m 1 -E '/debian/?$' || true
}

# What the root is made from: when any of it changes, the root is made again.
recipe() {
  { cat scripts/packages.sh; declare -f make_root; } | sha256sum | cut -d' ' -f1
}

# Settings that must follow the host's on every entry: trusted certificates
# (the registries are reached through the host's chain) and apt's and npm's
# configuration.
copy_host_settings() {
  mkdir -p "$root/etc/ssl/certs" "$root/etc/apt/apt.conf.d"
  cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/certs/ca-certificates.crt"
  # The machine's own apt settings, not those a package brings (the root's
  # packages bring their own).
  local setting
  for setting in /etc/apt/apt.conf.d/*; do
    dpkg -S "$setting" >/dev/null 2>&1 || cp "$setting" "$root/etc/apt/apt.conf.d/"
  done
  [[ ! -f /etc/npmrc ]] || cp /etc/npmrc "$root/etc/npmrc"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}

make_root() {
  local mirror
  mirror=$(host_mirror)
  [[ -n $mirror ]] || {
    echo "error: no Debian mirror in the host's apt sources" >&2
    exit 1
  }
  echo "== making the Debian 13 root in $root"
  rm -rf "$root.new"
  mkdir -p "$(dirname "$root")"
  debootstrap --variant=minbase "$release" "$root.new" "$mirror" >"$root.new.log" 2>&1 || {
    tail -n 30 "$root.new.log" >&2
    exit 1
  }
  rm -f "$root.new.log"
  cat >"$root.new/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: ${mirror%/}
Suites: $release $release-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: ${mirror%/}-security
Suites: $release-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  rm -f "$root.new/etc/apt/sources.list"
  local previous="$root"
  root="$root.new"
  copy_host_settings
  echo "installing the package list in it"
  enter bash -c 'source scripts/packages.sh && ensure_packages' >"$root.log" 2>&1 || {
    tail -n 40 "$root.log" >&2
    exit 1
  }
  rm -f "$root.log"
  root="$previous"
  mv "$root.new" "$root"
}

# Roots of other recipes that no run uses any more.
remove_unused_roots() {
  local other used
  for other in "$cache"/debian-13-*; do
    [[ -d $other && $other != "$root" && $other != *.new ]] || continue
    exec {used}>"$other.lock"
    if flock -n -x "$used"; then
      rm -rf "$other"
      rm -f "$other.lock"
    fi
    exec {used}>&-
  done
}

# Runs "$@" in the clone inside the root, in a mount namespace of its own.
enter() {
  local tmp git_dir
  tmp=$(mktemp -d)
  git_dir=$(git rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
  mkdir -p "$builds"
  local status=0
  unshare --mount --propagation private -- bash -euo pipefail -c '
    root=$1 clone=$2 builds=$3 tmp=$4 git_dir=$5
    shift 5
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/run"
    mount --bind "$tmp" "$root/tmp"
    chmod 1777 "$root/tmp"
    mkdir -p "$root$clone"
    mount --bind "$clone" "$root$clone"
    mount --bind "$builds" "$root$clone/build"
    # A worktree keeps its repository outside the clone.
    if [[ -n $git_dir && $git_dir != "$clone"/* ]]; then
      mkdir -p "$root$git_dir"
      mount --bind "$git_dir" "$root$git_dir"
    fi
    cd "$root"
    mkdir -p .host
    pivot_root . .host
    umount -l /.host
    cd "$clone"
    # The root'"'"'s own programs and home, not the host'"'"'s.
    export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    HOME=$(getent passwd "$(id -u)" | cut -d: -f6)
    export HOME QUILLMERE_DEBIAN_ROOT=1
    exec "$@"
  ' enter "$root" "$clone" "$builds" "$tmp" "$git_dir" "$@" || status=$?
  # A failed case keeps its folder there: say where it is from outside.
  if ((status == 0)); then
    rm -rf "$tmp"
  else
    echo "the Debian 13 root's /tmp of this run is kept as $tmp" >&2
  fi
  return "$status"
}

# Each recipe makes a root of its own, so that a run still inside an older
# one keeps it to its end. One maker at a time; runs share a finished root.
root="$cache/debian-13-$(recipe | cut -c1-16)"
mkdir -p "$cache"
exec {making}>"$cache/debian-13.lock"
flock "$making"
[[ -d $root ]] || make_root
copy_host_settings
exec {using}>"$root.lock"
flock -s "$using"
remove_unused_roots
flock -u "$making"

enter "$@"
