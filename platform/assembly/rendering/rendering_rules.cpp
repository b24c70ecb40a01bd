// The rendering composites and rules beyond the generic entries: LayeredSymbolizer.Add,
// RuleBasedSymbolizer.Add and RuleBasedLabeling.Add append to the composite's items; AddElseRule appends
// a new else rule over its symbolizer or labeling, as Rule.CreateElseRule and LabelingRule.CreateElseRule
// make one. The Measurement factories keep their unit beside the value.
#include "core/entry.h"
#include "core/properties.h"
#include "core/held.h"
#include "core/refusals.h"

using standin::rt;
using standin::append;
using standin::present;

namespace {

#define SYM "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Rendering.WrpNs_Symbolizers."
#define LAB "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Rendering.WrpNs_Labelings."
constexpr const char* LAYERED = SYM "WrpCs_LayeredS_28DCC2F5";
constexpr const char* RULE_BASED = SYM "WrpCs_RuleBase_F5DB23E6";
constexpr const char* RULE = SYM "WrpCs_Rule_864EEFBD";
constexpr const char* RULE_BASED_LABELING = LAB "WrpCs_RuleBase_4506165B";
constexpr const char* LABELING_RULE = LAB "WrpCs_Labeling_BCCDDA91";
constexpr const char* MEASUREMENT = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Rendering.WrpCs_Measurem_D5792BD7";

/// A composite's element or rule, and the kind of each.
struct Rules {
    const char* rule;  ///< managed type of its rules
    const char* held;  ///< the property a rule keeps what it applies under
};
constexpr Rules SYMBOLIZER_RULES = {"Tarnex.Terrava.Rendering.Symbolizers.Rule", "Symbolizer"};
constexpr Rules LABELING_RULES = {"Tarnex.Terrava.Rendering.Labelings.LabelingRule", "Labeling"};

void* else_rule(const Rules& kind, void* applied) {
    standin::Held made(rt->new_object(kind.rule));
    void* rule = made.get();
    standin::set_bool(rule, "IsElseRule", true);
    standin::set_handle(rule, kind.held, applied);
    return made.release();
}

template <const char* const* CLS, const char* NAME>
void Add(void* owner, void* item) {
    if (!rt->call(*CLS, "call_000_Add", "hh", owner, item) && !rt->check(owner) && present(item, NAME))
        append(owner, item);
}

template <const char* const* CLS, const Rules* KIND>
void AddElseRule(void* owner, void* applied) {
    if (rt->call(*CLS, "call_000_AddElseRule", "hh", owner, applied) || rt->check(owner))
        return;
    append(owner, standin::Held(else_rule(*KIND, applied)).get());
}

template <const char* const* CLS, const Rules* KIND>
void* CreateElseRule(void* applied) {
    return rt->call(*CLS, "call_000_CreateElseRule", "h", applied) ? nullptr : else_rule(*KIND, applied);
}

template <const char* ENTRY, int UNIT>
void* Factory(double value) {
    if (rt->call(MEASUREMENT, ENTRY, "d", value))
        return nullptr;
    standin::Held made(rt->new_object("Tarnex.Terrava.Rendering.Measurement"));
    void* m = made.get();
    standin::set_double(m, "Value", value);
    standin::set_int(m, "Unit", UNIT);
    return made.release();
}

constexpr const char* const kLayered = LAYERED;
constexpr const char* const kRuleBased = RULE_BASED;
constexpr const char* const kRule = RULE;
constexpr const char* const kRuleBasedLabeling = RULE_BASED_LABELING;
constexpr const char* const kLabelingRule = LABELING_RULE;
constexpr char kSymbolizer[] = "symbolizer";
constexpr char kRuleName[] = "rule";
constexpr char kPixels[] = "call_000_Pixels";
constexpr char kPoints[] = "call_000_Points";
constexpr char kMillimeters[] = "call_000_Millimeters";
constexpr char kInches[] = "call_000_Inches";
constexpr char kMapUnits[] = "call_000_MapUnits";
constexpr char kMetersOnEarth[] = "call_000_MetersOnEarth";

}  // namespace

STANDIN_ENTRIES(rendering_rules, {LAYERED, "call_000_Add", STANDIN_FN((Add<&kLayered, kSymbolizer>), symbolizer),
                                  "Void(VectorSymbolizer)"},
                {RULE_BASED, "call_000_Add", STANDIN_FN((Add<&kRuleBased, kRuleName>), rule), "Void(Rule)"},
                {RULE_BASED, "call_000_AddElseRule",
                 STANDIN_FN((AddElseRule<&kRuleBased, &SYMBOLIZER_RULES>), symbolizer), "Void(VectorSymbolizer)"},
                {RULE, "call_000_CreateElseRule", STANDIN_FN((CreateElseRule<&kRule, &SYMBOLIZER_RULES>), symbolizer),
                 "Rule(VectorSymbolizer)"},
                {RULE_BASED_LABELING, "call_000_Add", STANDIN_FN((Add<&kRuleBasedLabeling, kRuleName>), rule),
                 "Void(LabelingRule)"},
                {RULE_BASED_LABELING, "call_000_AddElseRule",
                 STANDIN_FN((AddElseRule<&kRuleBasedLabeling, &LABELING_RULES>), labeling), "Void(Labeling)"},
                {LABELING_RULE, "call_000_CreateElseRule",
                 STANDIN_FN((CreateElseRule<&kLabelingRule, &LABELING_RULES>), labeling), "LabelingRule(Labeling)"},
                {MEASUREMENT, "call_000_Pixels", STANDIN_FN((Factory<kPixels, 0>), value), "Measurement(Double)"},
                {MEASUREMENT, "call_000_Points", STANDIN_FN((Factory<kPoints, 1>), value), "Measurement(Double)"},
                {MEASUREMENT, "call_000_Millimeters", STANDIN_FN((Factory<kMillimeters, 2>), value),
                 "Measurement(Double)"},
                {MEASUREMENT, "call_000_Inches", STANDIN_FN((Factory<kInches, 3>), value), "Measurement(Double)"},
                {MEASUREMENT, "call_000_MapUnits", STANDIN_FN((Factory<kMapUnits, 4>), value), "Measurement(Double)"},
                {MEASUREMENT, "call_000_MetersOnEarth", STANDIN_FN((Factory<kMetersOnEarth, 5>), value),
                 "Measurement(Double)"});
