#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the tests that run on a database server:
#   scripts/test-server.sh start DIR   starts one and writes its socket folder into DIR/socket
#   scripts/test-server.sh stop DIR    stops it and removes it
# The cluster lives in a private temporary folder and listens on a Unix socket there alone, never
# on a TCP port, so several builds on one machine each have their own. It trusts whoever reaches
# the socket, and it trades durability for speed (no fsync): it holds nothing worth keeping.
set -euo pipefail

usage() {
    echo "usage: $0 start|stop DIR" >&2
    exit 2
}
[ $# -eq 2 ] || usage
action=$1
dir=$2

bindir() {
    local b
    if command -v pg_config >/dev/null; then
        b=$(pg_config --bindir)
        [ -x "$b/initdb" ] && { echo "$b"; return; }
    fi
    # The newest installed server, where pg_config names a folder without one.
    for b in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
        [ -x "$b/initdb" ] && { echo "$b"; return; }
    done
    echo "No PostgreSQL server found (initdb): run scripts/install-deps.sh" >&2
    exit 1
}

# The server refuses to run as root: as root, it runs as nobody.
as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u nobody -- "$@"
    else
        "$@"
    fi
}

stop() {
    [ -f "$dir/cluster" ] || return 0
    local cluster
    cluster=$(cat "$dir/cluster")
    if [ -d "$cluster/data" ]; then
        (cd "$cluster" && as_owner "$(bindir)/pg_ctl" -D "$cluster/data" -m immediate -w stop >/dev/null 2>&1) || true
    fi
    rm -rf "$cluster"
    rm -f "$dir/cluster" "$dir/socket"
}

start() {
    mkdir -p "$dir"
    # A cluster left behind by a run that was cut short goes first.
    stop
    local b cluster
    b=$(bindir)
    # Under /tmp, whatever TMPDIR says: the socket's path must stay short, and nobody must reach it.
    cluster=$(mktemp -d /tmp/tesvor-pg.XXXXXX)
    echo "$cluster" >"$dir/cluster"
    [ "$(id -u)" -eq 0 ] && chown nobody: "$cluster"
    cd "$cluster"
    if ! as_owner "$b/initdb" -D "$cluster/data" -A trust -U tesvor -E UTF8 --locale=C.UTF-8 --no-sync \
        >"$cluster/initdb.log" 2>&1; then
        cat "$cluster/initdb.log" >&2
        exit 1
    fi
    # One role must log in with a password, so that a refused login can be tested; every other
    # role is trusted on the private socket.
    as_owner sh -c "{ echo 'local all tesvor_login scram-sha-256'; cat '$cluster/data/pg_hba.conf'; } >'$cluster/data/pg_hba.new' &&
        mv '$cluster/data/pg_hba.new' '$cluster/data/pg_hba.conf'"
    if ! as_owner "$b/pg_ctl" -D "$cluster/data" -l "$cluster/server.log" -w -t 60 \
        -o "-k $cluster -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
        start >/dev/null; then
        cat "$cluster/server.log" >&2
        exit 1
    fi
    echo "$cluster" >"$dir/socket"
}

case "$action" in
start) start ;;
stop) stop ;;
*) usage ;;
esac
