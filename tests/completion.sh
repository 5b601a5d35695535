#!/bin/bash
# Completes tervex-size command lines as bash does on TAB, with the completion
# that the package installs, and checks that it offers exactly the options
# that the program's --help lists.
#
#   completion.sh COMPLETION TERVEX-SIZE
set -eu
export LC_ALL=C # one sort order for the candidates
completion=$1
exe=$2

# bash-completion's helpers assume unset variables expand to nothing.
set +u
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$completion"

failures=0

# Prints the candidates for the last word of the line, one a line, sorted.
candidates() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _tervex_size tervex-size "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    if ((${#COMPREPLY[@]} > 0)); then
        printf '%s\n' "${COMPREPLY[@]}" | sort
    fi
}

expect() {
    local wanted=$1
    shift
    local got
    got=$(candidates "$@" | tr '\n' ' ')
    if [[ $got != "$wanted" ]]; then
        echo "completing '$*': got '$got', expected '$wanted'"
        failures=$((failures + 1))
    fi
}

help_options=$("$exe" --help | grep -Eo '^  (-[a-z], )?--[a-z0-9-]+' | grep -Eo -- '--[a-z0-9-]+' | sort | tr '\n' ' ')
expect "$help_options" tervex-size --
[[ -n $help_options ]] || { echo "no options found in --help"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir reports
touch valves.csv notes.txt template.htm

expect "--schedule " tervex-size --sch
expect "--report --report-dir " tervex-size --flow 500 --rep
expect "reports valves.csv " tervex-size --schedule ''
expect "valves.csv " tervex-size --schedule=v
expect "reports template.htm " tervex-size --template ''
expect "notes.txt reports template.htm valves.csv " tervex-size --output ''
expect "reports " tervex-size --report-dir ''
expect "reports " tervex-size --pdf-dir ''
expect "Letter " tervex-size --page-size L
expect "U.S. " tervex-size --units U
expect "U.S. metric " tervex-size --units ''
expect "" tervex-size --flow ''
expect "" tervex-size --company-name ''

if ((failures > 0)); then
    exit 1
fi
echo "completion ok"
