// The steps a backup, compaction or restore goes through. A probe sees each step before it runs;
// one that throws makes that step fail, which is how tests prove that a failure at any step leaves
// the files as they were.
#pragma once

#include <functional>

enum class MaintenanceStep {
    Lock,    // take the database file for this process alone
    Stage,   // make the temporary file beside the target
    Copy,    // write the copy into it
    Check,   // prove the copy
    Keep,    // keep the current database file as a dated copy (restore)
    Release, // clear away the journal of a database file that no longer opens (restore)
    Replace, // put the copy in place: into the held file, or synced and renamed over the target
};

using StepProbe = std::function<void(MaintenanceStep)>;

// Runs the probe, if any, before a step.
inline void reach(const StepProbe& probe, MaintenanceStep step) {
    if (probe)
        probe(step);
}
