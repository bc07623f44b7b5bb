#!/bin/bash
# What the programs say about their command lines, as a table: a launcher option given
# wrong is named on standard error in one line that ends where every option error ends
# ("Try 'NAME --help'."), with status 2; each program's help lists every option it takes.
set -u
source "$(dirname "$0")/../support/shell_test.sh"
: "${KAVRO:?}" "${KAVRO_HEADLESS:?}"

start_test_work
cd "$work" || exit 1


range="(a second: a whole number from 0 to 4294967295)"
# program | arguments (one word each, "-" for an empty one) | status | the whole standard error
errors=(
    "kavro|--deal abc|2|kavro: invalid deal 'abc' $range. Try 'kavro --help'."
    "kavro|--deal=abc|2|kavro: invalid deal 'abc' $range. Try 'kavro --help'."
    "kavro|--deal x|2|kavro: invalid deal 'x' $range. Try 'kavro --help'."
    "kavro|--deal -1|2|kavro: invalid deal '-1' $range. Try 'kavro --help'."
    "kavro|--deal 4294967296|2|kavro: invalid deal '4294967296' $range. Try 'kavro --help'."
    "kavro|--deal -|2|kavro: invalid deal '' $range. Try 'kavro --help'."
    "kavro|--deal|2|kavro: option '--deal' needs a second (a whole number from 0 to 4294967295). Try 'kavro --help'."
    "kavro-headless|--deal abc|2|kavro-headless: invalid deal 'abc' $range. Try 'kavro-headless --help'."
)
for row in "${errors[@]}"; do
    IFS='|' read -r program words status expected <<<"$row"
    read -ra args <<<"$words"
    for i in "${!args[@]}"; do [ "${args[$i]}" != - ] || args[$i]=""; done
    case "$program" in
    kavro) path=$KAVRO ;;
    kavro-headless) path=$KAVRO_HEADLESS ;;
    esac
    # Without a screen: the options are refused before one is looked for.
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$path" "${args[@]}" >out 2>err </dev/null
    got=$?
    [ "$got" = "$status" ] || fail "$program $words: status $got, expected $status"
    [ "$(cat err)" = "$expected" ] || fail "$program $words: said '$(cat err)'"
    [ ! -s out ] || fail "$program $words: printed on standard output: $(head -1 out)"
done

# program | an option its help must list
listed=(
    "kavro|--scale N"
    "kavro|--xdg-data"
    "kavro|--deal SECONDS"
    "kavro-headless|--epoch SECONDS"
    "kavro-headless|--deal SECONDS"
    "kavro-headless|--xdg-data"
)
for row in "${listed[@]}"; do
    IFS='|' read -r program option <<<"$row"
    case "$program" in
    kavro) path=$KAVRO ;;
    kavro-headless) path=$KAVRO_HEADLESS ;;
    esac
    "$path" --help >out 2>err </dev/null
    got=$?
    [ "$got" = 0 ] || fail "$program --help: status $got"
    grep -qE -e "^  $option( |\$)" out || fail "$program --help does not list $option"
done

finish_test "option messages: all cases passed"
