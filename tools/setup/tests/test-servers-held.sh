#!/usr/bin/env bash
# The entry script installs the servers the tests use with no service started and none left enabled.
# The package tools are stand-ins that record what they are asked; the stand-in apt-get starts a
# server's service the way a Debian package does, through the policy that invoke-rc.d consults.
set -euo pipefail
script="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
log="$work/log"
touch "$log"

stub() { # name, body
  printf '#!/bin/sh\n%s\n' "$2" >"$work/bin/$1"
  chmod +x "$work/bin/$1"
}
stub dpkg-query 'exit 1'
stub apt-get "echo \"apt-get \$*\" >>'$log'
case \"\$*\" in *install*)
  if [ -x '$work/policy-rc.d' ]; then '$work/policy-rc.d' vsftpd start; rc=\$?; else rc=0; fi
  if [ \$rc -eq 101 ]; then echo 'vsftpd start refused' >>'$log'; else echo 'vsftpd started' >>'$log'; fi ;;
esac"
for tool in systemctl update-rc.d invoke-rc.d; do stub "$tool" "echo \"$tool \$*\" >>'$log'"; done

fail() {
  echo "FAILED: $1" >&2
  sed 's/^/  /' "$log" >&2
  exit 1
}

export PATH="$work/bin:$PATH" TALLOWBY_POLICY_RC_D="$work/policy-rc.d"
# shellcheck source=/dev/null
source "$script"

ensure_packages vsftpd lftp >/dev/null
grep -qx "vsftpd start refused" "$log" || fail "the server's service was allowed to start while installing"
grep -qx "systemctl disable --now vsftpd" "$log" || fail "the server's service was not stopped and disabled"
if [ -e /etc/init.d/vsftpd ]; then
  grep -qx "update-rc.d vsftpd disable" "$log" || fail "the server's init script was left enabled"
fi
! grep -q "lftp" <(grep -v '^apt-get' "$log") || fail "a package that is no server was held"
[ ! -e "$work/policy-rc.d" ] || fail "the install guard was left behind"

# A policy the machine already has stays as it was.
: >"$log"
printf '#!/bin/sh\nexit 0\n' >"$work/policy-rc.d"
chmod 755 "$work/policy-rc.d"
ensure_packages vsftpd >/dev/null
[ "$(cat "$work/policy-rc.d")" = "$(printf '#!/bin/sh\nexit 0')" ] || fail "the machine's own policy was changed"
grep -qx "systemctl disable --now vsftpd" "$log" || fail "a server started under the machine's policy was left running"

# Nothing missing: nothing installed, nothing touched.
: >"$log"
stub dpkg-query "echo 'install ok installed'"
ensure_packages vsftpd >/dev/null
[ ! -s "$log" ] || fail "installed packages were touched"
echo "test servers are installed held"
