#!/usr/bin/env bash
# The bash completion of tamrik-cli, through its completion function: commands, options and
# their values, colour names quoted, files, and register ids read from a CSV file without
# running anything it holds. COMPLETION TAMRIK_CLI.
set -uo pipefail
completion=$1 cli=$2
source "$completion"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# complete WORD...: the completion's replies for the command line, the last word the current.
complete_words() {
    COMP_WORDS=(tamrik-cli "$@")
    COMP_CWORD=$#
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _tamrik_cli tamrik-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
}

# expect WORD... -- REPLY...: the replies, in any order, are exactly those given.
expect() {
    local -a words=()
    while [ "$1" != "--" ]; do
        words+=("$1")
        shift
    done
    shift
    complete_words "${words[@]}"
    local got expected
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort)
    expected=$(printf '%s\n' "$@" | sort)
    if [ "$got" != "$expected" ]; then
        echo "tamrik-cli ${words[*]}<Tab>: expected [$(echo $expected)], got [$(echo $got)]"
        failures=$((failures + 1))
    fi
}

expect cr -- cross
expect c -- cross colours colony
expect '' -- cross match colours help infer colony plan testmate pedigree kinship
expect k -- kinship
expect kinship "$work/register.csv" - -- --lang --tsv -o --help
expect - -- --help --version -h -v
expect cross --l -- --lang
expect infer A B - -- --lang --tsv -o --chart --help
expect cross --lang '' -- de en
expect colours --ui e -- en
# Colour names of both languages, quoted for the shell; inside an open quote as they are.
expect cross Golden -- '"Golden Agouti"'
expect cross Wildag -- '"Wildagouti"'
expect cross 'Golden\ A' -- '"Golden Agouti"'
expect cross Black Schwarzaugen -- '"Schwarzaugen-Weiß"'
expect cross '"Black E' -- 'Black Eyed White (BEW)'
expect cross "'Argente G" -- 'Argente Golden'
expect infer A B Gold -- '"Gold"' '"Gold, hell"' '"Golden Agouti"' '"Goldfuchs"'
expect cross A B Gold --
expect match Gold --
# Files after -o and for help, blanks and all.
mkdir -p "$work/out dir"
: >"$work/out dir/cross one.txt"
expect cross A B -o "${work}/out\ dir/cr" -- "$work/out dir/cross one.txt"
expect cross A B --chart "${work}/out\ dir/cr" -- "$work/out dir/cross one.txt"
expect help "\"$work/out dir/" -- "$work/out dir/cross one.txt"

# Register ids: the id column of the CSV named, wherever it stands, escaped for the shell;
# what a field holds is never run.
printf 'name,sex,id,colour\r\nAsta,f,G1,Black\r\nBo,m,G12,"Golden Agouti"\r\n' >"$work/register.csv"
printf 'x,m,$(touch %s),Black\r\ny,f,a b,Black\r\n' "$work/ran" >>"$work/register.csv"
expect plan "$work/register.csv" G -- G1 G12
expect plan "$work/register.csv" G1 '' -- G1 G12 "\\\$\\(touch\\ $work/ran\\)" 'a\ b'
expect pedigree "$work/register.csv" G1 --generations "" -- 3 4
expect pedigree "$work/register.csv" G -- G1 G12
[ ! -e "$work/ran" ] || { echo "a field of the register was run"; failures=$((failures + 1)); }
printf '"Id";"Name"\n"K7";"Kira"\n' >"$work/semi colons.csv"
expect plan "'$work/semi colons.csv'" '' -- K7
printf 'name,colour\nAsta,Black\n' >"$work/noid.csv"
expect plan "$work/noid.csv" '' --
mkfifo "$work/fifo"
expect plan "$work/fifo" '' --
expect plan "$work/missing.csv" '' --
expect colony "$work/register.csv" G1 -- G1 G12
expect plan "$work/register.csv" --sires G -- G1 G12
expect plan "$work/register.csv" --target Gold -- '"Gold"' '"Gold, hell"' '"Golden Agouti"' '"Goldfuchs"'
expect plan "$work/register.csv" --top '' --
expect testmate "$work/register.csv" G -- G1 G12
expect testmate "$work/register.csv" G1 --mates G -- G1 G12
expect testmate "$work/register.csv" G1 --confidence '' --
expect testmate "$work/register.csv" G1 --m -- --mates

# Every command and option of --help is completed.
help=$("$cli" --help)
complete_words ''
commands=("${COMPREPLY[@]}")
for command in $(sed -n '/^Commands:/,/^$/p' <<<"$help" | grep -oE '^  [a-z]+'); do
    [[ " ${commands[*]} " == *" $command "* ]] || { echo "command $command is not completed"; failures=$((failures + 1)); }
    complete_words "$command" -
    for option in $("$cli" "$command" --help | grep -oE -- '[[ |]--?[a-z][a-z-]*' | tr -d '[ |' | sort -u); do
        [[ " ${COMPREPLY[*]} " == *" $option "* ]] ||
            { echo "option $option of $command is not completed"; failures=$((failures + 1)); }
    done
done

[ "$failures" = 0 ] || exit 1
echo "completion as expected"
