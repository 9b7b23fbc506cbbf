// Keeps a unit out of the fuzzer's corpus after it has run.
#pragma once

// Clears what the unit that has just run reached (its coverage counters and the depth its stack
// went to), so that the fuzzer finds nothing new in it and neither keeps nor breeds from it. The
// fuzzer of clang 14 takes no -1 from the target for that (a later one does). Call it last in
// the target, once everything the unit made is gone: code that runs after it counts again.
void RejectUnit();
