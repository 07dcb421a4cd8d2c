#pragma once
// The gradebook's tables, version by version: each step brings a file of the version before to
// its own, and PRAGMA user_version holds the version a file is at.

#include <vector>

namespace mathpractice {

struct MigrationStep {
    int version;      // the version the file is at after this step
    const char* sql;  // the statements of the step, run in one transaction
};

// The steps of this program, in order; the last one's version is the current version.
const std::vector<MigrationStep>& gradebook_migrations();

// PRAGMA application_id of every gradebook: "MPGB".
inline constexpr int gradebook_application_id = 0x4D504742;

}  // namespace mathpractice
