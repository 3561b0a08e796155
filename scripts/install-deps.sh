#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need (only those missing).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
missing=()
while read -r pkg; do
  [ -z "$pkg" ] && continue
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done < "$here/packages.txt"
[ ${#missing[@]} -eq 0 ] && exit 0

# On a fresh machine the system's daily update often holds the package manager's locks for a while: apt waits
# for them (up to lock_wait seconds, then fails with its own message) instead of failing at once.
lock_wait=300
# The process holding one of apt's locks, if any (apt's locks are fcntl locks, listed in /proc/locks).
lock_holder() {
  local file inode
  for file in /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock; do
    inode=$(stat -c %i "$file" 2>/dev/null) || continue
    # "1: POSIX ADVISORY WRITE <pid> <major>:<minor>:<inode> 0 EOF"; a waiter's line has "->" and is skipped.
    awk -v inode="$inode" '$2 != "->" { n = split($6, id, ":"); if (n == 3 && id[3] == inode) { print $5; exit } }' \
      /proc/locks
  done | head -n 1
}
# Waits while another process holds one of the locks, saying so once, until the deadline (in SECONDS).
wait_for_locks() {
  local deadline=$1 pid said=0
  while pid=$(lock_holder); [ -n "$pid" ] && [ "$SECONDS" -lt "$deadline" ]; do
    if [ $said -eq 0 ]; then
      echo "Another package manager ($(cat "/proc/$pid/comm" 2>/dev/null || echo "?"), process $pid) holds the" \
           "package lock: waiting for it, up to $(( (deadline - SECONDS + 59) / 60 )) minutes"
      said=1
    fi
    sleep 1
  done
  if [ $said -eq 1 ] && [ -z "$pid" ]; then echo "The package lock is free: going on"; fi
}
# apt-get waits for the dpkg lock itself, but not for the lists lock of "update", and the daily update can take
# a lock between our look and apt's: a try that found a lock taken is made again until the deadline.
apt_get() {
  local deadline=$((SECONDS + lock_wait)) err status
  err=$(mktemp)
  while :; do
    wait_for_locks "$deadline"
    status=0
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout="$(( deadline > SECONDS ? deadline - SECONDS : 0 ))" \
      "$@" 2>"$err" || status=$?
    if [ $status -ne 0 ] && [ "$SECONDS" -lt "$deadline" ] && grep -q "Could not get lock" "$err"; then sleep 1; continue; fi
    cat "$err" >&2
    rm -f "$err"
    return $status
  done
}

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
