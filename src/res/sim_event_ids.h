// Resource ids of the input-event rule dialog and its page, and of their texts.
#pragma once

namespace res {

constexpr unsigned IDD_SIM_EVENT = 225;
constexpr int IDC_SIM_EVENT_FRAME = 1000;  // frames the page; it holds no tabs
constexpr int IDC_SIM_EVENT_TREE = 1138;
constexpr int IDC_SIM_EVENT_ADD = 1199;
constexpr int IDC_SIM_EVENT_DELETE = 1200;

constexpr unsigned IDD_SIM_EVENT_PAGE = 5761;
constexpr int IDC_SIM_COND1_OUTPUT = 1002;
constexpr int IDC_SIM_COND1_NO = 1007;
constexpr int IDC_SIM_COND1_STATE = 1006;
constexpr int IDC_SIM_COND2_ENABLED = 1196;
constexpr int IDC_SIM_COND2_OUTPUT = 1009;
constexpr int IDC_SIM_COND2_NO = 1008;
constexpr int IDC_SIM_COND2_STATE = 1018;
constexpr int IDC_SIM_DELAY = 1201;
constexpr int IDC_SIM_TARGET_INPUT = 1394;
constexpr int IDC_SIM_TARGET_NO = 1010;
constexpr int IDC_SIM_TARGET_VALUE = 1395;
constexpr int IDC_SIM_RULE_CAPTION = 1396;

constexpr unsigned IDS_SIM_RULE_NAME = 61651;     // followed by the rule's number
constexpr unsigned IDS_SIM_RULE_LIMIT = 61652;    // a rule past the limit is refused
constexpr unsigned IDS_SIM_RULE_ROOT = 61653;     // the tree's root
constexpr unsigned IDS_SIM_RULE_CAPTION = 61654;  // ends the page's caption

}  // namespace res
