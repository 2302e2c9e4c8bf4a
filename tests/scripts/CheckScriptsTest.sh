#!/usr/bin/env bash
# scripts/check-includes and scripts/check-headers on a small tree: both pass on the clean
# tree, and each fails, naming the fault, once a violation is planted.
set -euo pipefail

scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0

clean_tree() {
    local tree=$1
    mkdir -p "$tree"/engine/{a,extra,b} "$tree"/game/{x,y} "$tree"/content
    echo 'engine_module(a DIRS extra)' >"$tree/engine/a/CMakeLists.txt"
    printf '#pragma once\nstruct A {};\n' >"$tree/engine/a/A.h"
    printf '#pragma once\nstruct Extra {};\n' >"$tree/engine/extra/Extra.h"
    printf 'engine_module(b\n    DEPS a # the base\n    LIBS z)\n' >"$tree/engine/b/CMakeLists.txt"
    printf '#pragma once\n#include "engine/a/A.h"\n#include "engine/extra/Extra.h"\nstruct B { A a; Extra e; };\n' \
        >"$tree/engine/b/B.h"
    echo 'game_module(x DEPS engine_b)' >"$tree/game/x/CMakeLists.txt"
    printf '#pragma once\n#include "engine/b/B.h"\n#include <string>\nstruct X { B b; std::string s; };\n' \
        >"$tree/game/x/X.h"
    printf '#include "game/x/X.h"\n' >"$tree/game/x/X.cpp"
    echo 'game_module(y DEPS game_x engine_b)' >"$tree/game/y/CMakeLists.txt"
    printf '#pragma once\n#include "game/x/X.h"\nstruct Y { X x; };\n' >"$tree/game/y/Y.h"
    printf 'add_library(content STATIC C.cpp)\ntarget_link_libraries(content PUBLIC game engine)\n' \
        >"$tree/content/CMakeLists.txt"
    printf '#include "engine/a/A.h"\n#include "game/y/Y.h"\n' >"$tree/content/C.cpp"
}

# expect NAME STATUS PATTERN SCRIPT TREE: the script's exit status and a line of its output.
expect() {
    local name=$1 status=$2 pattern=$3 script=$4 tree=$5 output code=0
    output=$("$scripts/$script" "$tree" 2>&1) || code=$?
    if [ "$code" -ne "$status" ] || ! grep -qF -- "$pattern" <<<"$output"; then
        echo "FAILED: $name (exit $code, expected $status and \"$pattern\")"
        echo "$output" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "ok: $name"
        passes=$((passes + 1))
    fi
}

clean_tree "$work/clean"
expect "clean tree: includes" 0 "every include within" check-includes "$work/clean"
expect "clean tree: headers" 0 "headers compile on their own" check-headers "$work/clean"

# Reached only through engine_b's own dependency: not listed directly.
clean_tree "$work/transitive"
echo '#include "engine/a/A.h"' >>"$work/transitive/game/x/X.cpp"
expect "transitive include" 1 "game_x includes engine_a without listing it: game/x/X.cpp:2" \
    check-includes "$work/transitive"

# A module below including one above it.
clean_tree "$work/upward"
echo '#include "game/y/Y.h"' >"$work/upward/engine/a/A.cpp"
expect "upward include" 1 "engine_a includes game_y without listing it" \
    check-includes "$work/upward"

# Two modules listing each other.
clean_tree "$work/loop"
echo 'game_module(x DEPS engine_b game_y)' >"$work/loop/game/x/CMakeLists.txt"
expect "dependency loop" 1 "the module dependencies form a loop" check-includes "$work/loop"

# Two modules that declare each other as peers may call each other.
clean_tree "$work/peers"
echo 'game_module(x DEPS engine_b PEERS game_y)' >"$work/peers/game/x/CMakeLists.txt"
echo 'game_module(y DEPS engine_b PEERS game_x)' >"$work/peers/game/y/CMakeLists.txt"
echo '#include "game/y/Y.h"' >>"$work/peers/game/x/X.cpp"
expect "declared peers" 0 "every include within" check-includes "$work/peers"

# A header that uses std::string without including it.
clean_tree "$work/header"
printf '#pragma once\nstruct Bad { std::string s; };\n' >"$work/header/game/y/Bad.h"
expect "header not self-contained" 1 "  game/y/Bad.h" check-headers "$work/header"

echo "checks: $passes passed, $failures failed"
[ "$failures" -eq 0 ]
