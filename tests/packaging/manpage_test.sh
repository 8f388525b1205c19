#!/usr/bin/env bash
# The manual page of tamrik-cli names every command and option that tamrik-cli --help lists,
# and shows each in an example: TAMRIK_CLI PAGE.
set -euo pipefail
cli=$1 page=$2
command -v mandoc >/dev/null || { echo "mandoc is not installed"; exit 77; }
help=$("$cli" --help)
commands=$(sed -n '/^Commands:/,/^$/p' <<<"$help" | grep -oE '^  [a-z]+' | tr -d ' ')
options=$(grep -oE -- '(^|[[ ,])--?[a-z][a-z-]*' <<<"$help" | grep -oE -- '--?[a-z][a-z-]*' |
    sort -u)
[ -n "$commands" ] && [ -n "$options" ] || { echo "no commands or options read from --help"; exit 1; }
# What the package's check finds fault with fails here first.
lint=$(mandoc -T lint "$page" 2>&1 || true)
[ -z "$lint" ] || { echo "mandoc finds fault with the page: $lint"; exit 1; }
# The page as a reader sees it, without the overstrike of bold and underlined text.
text=$(mandoc -T ascii "$page" | sed $'s/.\b//g')
examples=$(sed -n '/^EXAMPLES/,/^SEE ALSO/p' <<<"$text" | grep -E '^ +tamrik-cli( |$)' || true)
missing=()
for command in $commands; do
    grep -qE "(^|[^a-z-])$command([^a-z-]|\$)" <<<"$text" || missing+=("command $command")
    grep -qE "^ +tamrik-cli $command( |\$)" <<<"$examples" || missing+=("an example of $command")
done
for option in $options; do
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$text" || missing+=("option $option")
    grep -qE -- " $option( |\$)" <<<"$examples" || missing+=("an example of $option")
done
if [ ${#missing[@]} -gt 0 ]; then
    printf 'the manual page lacks %s\n' "${missing[@]}"
    exit 1
fi
echo "$(wc -w <<<"$commands") commands and $(wc -w <<<"$options") options, each with an example"
