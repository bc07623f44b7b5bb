#!/bin/bash
# The launcher's --xdg-data: the program runs in $XDG_DATA_HOME/kavro (or
# ~/.local/share/kavro), made private when it is missing, and keeps its files there; without
# the option it keeps them in the current directory; a folder it cannot make or enter stops
# it with one line on stderr and status 1, and nothing is written anywhere else. Runs the
# headless program (the same launcher, no screen needed) and, for the order of the options,
# kavro without a screen.
set -u
source "$(dirname "$0")/../support/shell_test.sh"

: "${KAVRO:?KAVRO must name the kavro program}"
: "${KAVRO_HEADLESS:?KAVRO_HEADLESS must name the headless runner}"

start_test_work


# play NAME [VAR=VALUE...]: the headless program with --xdg-data in a fresh, empty current
# directory cwd-NAME; it switches "Show Playable Cards" off, which writes the preferences,
# and reports its state. Keeps stdout, stderr and the status.
play() {
    local name=$1
    shift
    mkdir -p "$work/cwd-$name"
    printf 'key ctrl+s\nstate\n' >"$work/cwd-$name.script"
    (cd "$work/cwd-$name" &&
        env -u XDG_DATA_HOME -u HOME "$@" "$KAVRO_HEADLESS" --xdg-data "../cwd-$name.script" \
            >"$work/$name.out" 2>"$work/$name.err" </dev/null)
    echo $? >"$work/$name.status"
}

mode_of() { stat -c %a "$1" 2>/dev/null; }

# expect_kept NAME FOLDER: the run went well and its files are in FOLDER, not in its
# current directory.
expect_kept() {
    local name=$1 folder=$2
    [ "$(cat "$work/$name.status")" = 0 ] ||
        fail "$name: status $(cat "$work/$name.status"): $(head -2 "$work/$name.err")"
    [ -s "$work/$name.err" ] && fail "$name: wrote to stderr: $(head -2 "$work/$name.err")"
    [ "$(stat -c %s "$folder/KavroPrf.dat" 2>/dev/null)" = 104 ] ||
        fail "$name: no 104-byte preferences file in ${folder#"$work"/}: $(ls -A "$folder" 2>&1 | tr '\n' ' ')"
    [ -z "$(ls -A "$work/cwd-$name")" ] || fail "$name: files in the current directory: $(ls -A "$work/cwd-$name")"
}

# --- where the folder is ----------------------------------------------------------------
#        name      expected folder                      environment
cases=(
    "set       xdg/data/kavro                     XDG_DATA_HOME=$work/xdg/data HOME=$work/unused"
    "slash     slash/kavro                        XDG_DATA_HOME=$work/slash/// HOME=$work/unused"
    "unset     home1/.local/share/kavro           HOME=$work/home1"
    "empty     home2/.local/share/kavro           XDG_DATA_HOME= HOME=$work/home2"
    "relative  home3/.local/share/kavro           XDG_DATA_HOME=relative/data HOME=$work/home3"
)
for line in "${cases[@]}"; do
    read -r name folder environment <<<"$line"
    # shellcheck disable=SC2086
    play "$name" $environment
    expect_kept "$name" "$work/$folder"
    # The folders the launcher made are the user's alone.
    part=$work/$folder
    while [ "$part" != "$work" ]; do
        [ "$(mode_of "$part")" = 700 ] || fail "$name: ${part#"$work"/} has mode $(mode_of "$part"), not 700"
        part=$(dirname "$part")
    done
done
[ -e "$work/unused" ] && fail "HOME was used although XDG_DATA_HOME named a folder"

# --- a folder that is there already: its mode and files are kept -----------------------
mkdir -p "$work/kept/kavro"
chmod 755 "$work/kept" "$work/kept/kavro"
# Preferences with the option off and a name: the program must read these, not fresh ones.
{ printf '\0\0\0\0Ada\0'; head -c 96 /dev/zero; } >"$work/kept/kavro/KavroPrf.dat"
mkdir -p "$work/cwd-kept"
(cd "$work/cwd-kept" && echo state | env XDG_DATA_HOME="$work/kept" "$KAVRO_HEADLESS" --xdg-data \
    >"$work/kept.out" 2>"$work/kept.err")
echo $? >"$work/kept.status"
[ "$(cat "$work/kept.status")" = 0 ] || fail "kept: status $(cat "$work/kept.status"): $(head -2 "$work/kept.err")"
grep -q '"showPlayable":0' "$work/kept.out" || fail "kept: the stored option was not read: $(head -c 200 "$work/kept.out")"
grep -q '"playerName":"Ada"' "$work/kept.out" || fail "kept: the stored name was not read"
[ "$(mode_of "$work/kept")" = 755 ] || fail "kept: the data home's mode changed to $(mode_of "$work/kept")"
[ "$(mode_of "$work/kept/kavro")" = 755 ] || fail "kept: the folder's mode changed to $(mode_of "$work/kept/kavro")"

# --- without the option, the current directory as ever ----------------------------------
mkdir -p "$work/cwd-plain"
(cd "$work/cwd-plain" && printf 'key ctrl+s\n' | env XDG_DATA_HOME="$work/plainxdg" "$KAVRO_HEADLESS" \
    >"$work/plain.out" 2>&1)
[ "$(stat -c %s "$work/cwd-plain/KavroPrf.dat" 2>/dev/null)" = 104 ] ||
    fail "plain: no preferences file in the current directory"
[ -e "$work/plainxdg" ] && fail "plain: the XDG data folder was made without --xdg-data"

# --- folders that cannot be used --------------------------------------------------------
touch "$work/afile"
mkdir -p "$work/taken"
touch "$work/taken/kavro"
#        name       data home              message
failing=(
    "blocked    afile/data    cannot create the data folder $work/afile/data/kavro: Not a directory"
    "taken      taken         cannot enter the data folder $work/taken/kavro: Not a directory"
)
for line in "${failing[@]}"; do
    read -r name home message <<<"$line"
    before=$(find "$work" -name '*.dat' | sort)
    play "$name" XDG_DATA_HOME="$work/$home" HOME="$work/unused"
    [ "$(cat "$work/$name.status")" = 1 ] || fail "$name: status $(cat "$work/$name.status"), expected 1"
    [ -s "$work/$name.out" ] && fail "$name: wrote to stdout: $(head -c 200 "$work/$name.out")"
    [ "$(wc -l <"$work/$name.err")" = 1 ] || fail "$name: $(wc -l <"$work/$name.err") lines on stderr, expected 1"
    [ "$(cat "$work/$name.err")" = "kavro-headless: $message" ] || fail "$name: said '$(cat "$work/$name.err")'"
    [ "$(find "$work" -name '*.dat' | sort)" = "$before" ] || fail "$name: a data file was written somewhere"
done
[ -e "$work/unused" ] && fail "a failed XDG_DATA_HOME fell back to HOME"

# --- kavro: help, version and bad options come before the folder ------------------------
# run_kavro NAME ARGS...: kavro without a screen, XDG_DATA_HOME at $work/k-NAME.
run_kavro() {
    local name=$1
    shift
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME="$work/k-$name" \
        "$KAVRO" "$@" >"$work/k-$name.out" 2>"$work/k-$name.err" </dev/null)
    echo $? >"$work/k-$name.status"
}
#        name     status  stdout lines  arguments
ordered=(
    "help     0  many  --xdg-data --help"
    "version  0  1     --version --xdg-data"
    "bogus    2  0     --xdg-data --bogus"
    "scale    2  0     --scale 9 --xdg-data"
    "screen   1  0     --xdg-data"
)
for line in "${ordered[@]}"; do
    read -r name status lines args <<<"$line"
    # shellcheck disable=SC2086
    run_kavro "$name" $args
    [ "$(cat "$work/k-$name.status")" = "$status" ] ||
        fail "kavro $args: status $(cat "$work/k-$name.status"), expected $status: $(head -2 "$work/k-$name.err")"
    got=$(wc -l <"$work/k-$name.out")
    if [ "$lines" = many ]; then [ "$got" -gt 5 ]; else [ "$got" = "$lines" ]; fi ||
        fail "kavro $args: $got lines on stdout, expected $lines"
    [ -e "$work/k-$name" ] && fail "kavro $args: made the data folder before it could start"
done
grep -q -- '--xdg-data' "$work/k-help.out" || fail "kavro --help does not describe --xdg-data"

finish_test "xdg data folder: all cases passed"
