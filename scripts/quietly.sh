# Runs the scripts' long steps without their chatter. To be sourced from the repository's root.

quiet_logs=$PWD/build/logs

# quietly NAME COMMAND...: runs the command with its output in build/logs/NAME.log. Only when it fails is that output
# shown, and the log kept.
quietly() {
    local log=$quiet_logs/$1.log status=0
    shift
    mkdir -p "$quiet_logs"
    "$@" >"$log" 2>&1 || status=$?
    if ((status == 0)); then
        rm -f "$log"
        return 0
    fi
    {
        echo "Failed with $status: $*"
        cat "$log"
        echo "That output is kept in $log."
    } >&2
    return $status
}
