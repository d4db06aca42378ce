// The headless backend with its player and the recorder in front: what a test or a probe
// needs to run the program's windows without a display. Installs itself while it lives.
#pragma once

#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/scenario/headless_scenario_player.h"
#include "platform/recording/recording_backend.h"
#include "platform/scenario.h"

namespace kowabi::testing {

struct HeadlessStageParts {
    HeadlessStageParts() { SetBackend(&seen); }
    ~HeadlessStageParts() { SetBackend(nullptr); }
    HeadlessStageParts(const HeadlessStageParts&) = delete;
    HeadlessStageParts& operator=(const HeadlessStageParts&) = delete;

    Scenario script;
    headless::HeadlessBackend backend;
    headless::ScenarioPlayer player{script, backend};
    recording::RecordingBackend seen{backend};
};

}  // namespace kowabi::testing
