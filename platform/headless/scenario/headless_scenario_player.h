// Plays a scenario (platform/scenario.h) on the headless backend's windows, as the Qt player
// does on real ones: each step in the innermost modal loop, boxes and dialogs answered as
// the script says. What the real windows cannot do (a grayed item, a key with nothing
// focused, a control the window lacks) is a script error, recorded in the scenario.
#pragma once

#include "platform/headless/headless_backend.h"
#include "platform/scenario.h"

namespace kowabi::headless {

class ScenarioPlayer : public Driver {
  public:
    // Works `backend`'s windows from the steps of `scenario` until destroyed.
    ScenarioPlayer(Scenario& scenario, HeadlessBackend& backend);
    ~ScenarioPlayer() override;

    bool Act(HeadlessWindow& window) override;
    int AnswerBox(const std::string& text, const std::string& caption, unsigned style) override;
    std::optional<std::string> AnswerFileDialog(const FileDialogRequest& request,
                                                const TypeName& type) override;
    std::optional<std::string> AnswerFolderBrowser(const std::string& title,
                                                   const std::string& openedIn,
                                                   const TypeName& type) override;

  private:
    // False, with a script error, for what the real window could not do now.
    bool Performable(const HeadlessWindow& window, const ScenarioStep& step);
    void Perform(HeadlessWindow& window, const ScenarioStep& step);

    Scenario& m_scenario;
    HeadlessBackend& m_backend;
};

}  // namespace kowabi::headless
