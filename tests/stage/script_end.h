// The checks that end every test of a script: what went wrong in it, what was left of it, and
// what the program misused of the class library.
#pragma once

#include <string>
#include <vector>

#include "platform/recording/recording_backend.h"
#include "platform/scenario.h"

namespace kowabi::testing {

// The script's failures must be exactly those given, each by a piece of its text, in order,
// and the program must have misused nothing. `ended` names what ended ("the test"), for the
// check that every step was performed; null where the caller checked that as the program ended.
void ScriptEndedAsExpected(const Scenario& script, const recording::RecordingBackend& seen,
                           const std::vector<std::string>& pieces, const char* ended);

}  // namespace kowabi::testing
