# Sourced by the benchmark scripts, from the top of the checkout: where the benchmark build's
# programs and the generated corpora are, and checks that what a script needs is there.
build=${BUILD_DIR:-build-bench}
harvest=$build/tools/quillmere-harvest
make_corpus=$build/bench/quillmere-make-corpus
generated=bench/generated
mkdir -p "$generated"

# Programs of the benchmark build.
need_built() {
    local tool
    for tool in "$@"; do
        [ -x "$tool" ] || { echo "missing $tool: run 'make bench' first" >&2; exit 1; }
    done
}

# Commands from the benchmark packages.
need_commands() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "missing $tool: run 'make bench' first" >&2; exit 1; }
    done
}
