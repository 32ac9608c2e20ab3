// The pop-up panels' rules on their own: what opening or closing each panel does to the others
// and to the panel sequence after start.

#include <gtest/gtest.h>

#include "core/PopUpPanels.h"

namespace core_test {
namespace {

using tumblewick::PanelRule;
using tumblewick::PopUpPanels;

// One question to PopUpPanels::RuleFor with its full answer. The four members between title and
// rule go to RuleFor in the order they stand here.
struct PanelRuleCase {
    const char* title;
    const char* panel;
    bool opened;
    bool fromStartup;
    bool versionChanged;
    PanelRule rule;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PanelRuleCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const PanelRuleCase& c, std::ostream* os) {
    *os << c.title;
}

// Leaves every other member of the rule at its default, so a case built from this alone also
// expects no flag to be set beyond the defaults.
PanelRule PanelToggles(std::vector<std::pair<std::string_view, bool>> toggles) {
    PanelRule rule;
    rule.toggles = std::move(toggles);
    return rule;
}

// Takes the rule by value and returns the changed copy, so calls can be nested:
// WithFlag(WithFlag({}, &PanelRule::endStartupSequence), &PanelRule::newsSeen) starts from a
// default rule and yields one with both flags set.
PanelRule WithFlag(PanelRule rule, bool PanelRule::*flag) {
    rule.*flag = true;
    return rule;
}

class PanelRules : public testing::TestWithParam<PanelRuleCase> {};

TEST_P(PanelRules, FollowThePanelsName) {
    const PanelRuleCase& c = GetParam();
    EXPECT_EQ(PopUpPanels::RuleFor(c.panel, c.opened, c.fromStartup, c.versionChanged), c.rule);
}

// The three Startup Panel closings show which input decides: after start, a new version opens the
// news and the same version ends the sequence, while later on even a changed version gives the
// empty rule. The titles become test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Panels, PanelRules,
    testing::Values(
        PanelRuleCase{
            "HelpOpenedClosesTheMenusAndShowsTheSaveString", "Help Panel", true, false, false,
            WithFlag(PanelToggles({{"Cred Panel", false}, {"Advanced Options Panel", false}}),
                     &PanelRule::showExportedSave)},
        PanelRuleCase{"HelpClosedReopensTheCredits", "Help Panel", false, false, false,
                      PanelToggles({{"Cred Panel", true}})},
        PanelRuleCase{"NewsClosedAfterStartEndsTheSequence", "News Panel", false, true, false,
                      WithFlag({}, &PanelRule::endStartupSequence)},
        PanelRuleCase{"NewsClosedLaterReopensTheCredits", "News Panel", false, false, false,
                      PanelToggles({{"Cred Panel", true}})},
        PanelRuleCase{"TipsOpenedCloseTheOptions", "Tip Panel", true, false, false,
                      PanelToggles({{"Advanced Options Panel", false}})},
        PanelRuleCase{"CreditsClosedReopenTheOptions", "Cred Panel", false, false, false,
                      PanelToggles({{"Advanced Options Panel", true}})},
        PanelRuleCase{"TheDeletePromptStandsAlone", "Delete All Pieces Prompt Panel", true, false,
                      false, WithFlag({}, &PanelRule::alone)},
        PanelRuleCase{"StartupClosedForANewVersionOpensTheNews", "Startup Panel", false, true, true,
                      WithFlag(PanelToggles({{"News Panel", true}}), &PanelRule::newsSeen)},
        PanelRuleCase{"StartupClosedForTheSameVersionEndsTheSequence", "Startup Panel", false, true,
                      false,
                      WithFlag(WithFlag({}, &PanelRule::endStartupSequence), &PanelRule::newsSeen)},
        PanelRuleCase{"StartupClosedLaterDoesNothing", "Startup Panel", false, false, true, {}},
        PanelRuleCase{"OtherPanelsHaveNoRule", "Quit Panel", true, true, true, {}}),
    [](const testing::TestParamInfo<PanelRuleCase>& info) { return info.param.title; });

}  // namespace
}  // namespace core_test
