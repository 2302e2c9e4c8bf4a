/*
 * Builds regular expressions that each match an eight-letter DNA sequence or its reverse
 * complement.
 */
#include "game/flow/Variants.h"

std::vector<std::string> Variants::variantsCopy() {
    // From the second on, each pattern swaps one successive base for the other three, mirrored
    // across the bar.
    return {
        "agggtaaa|tttaccct",         "[cgt]gggtaaa|tttaccc[acg]", "a[act]ggtaaa|tttacc[agt]t",
        "ag[act]gtaaa|tttac[agt]ct", "agg[act]taaa|ttta[agt]cct", "aggg[acg]aaa|ttt[cgt]ccct",
        "agggt[cgt]aa|tt[acg]accct", "agggta[cgt]a|t[acg]taccct", "agggtaa[cgt]|[acg]ttaccct",
    };
}
