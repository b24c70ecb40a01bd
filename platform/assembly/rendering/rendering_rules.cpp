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

/// A composite's element or rule, and the kind of each.
struct Rules {
    const char* rule;  ///< managed type of its rules
    const char* held;  ///< the property a rule keeps what it applies under
};
// The address of each of these constants is a template argument below, so they must stay objects
// with static storage; a local variable could not be used there.
constexpr Rules SYMBOLIZER_RULES = {managed::Rendering_Symbolizers_Rule, "Symbolizer"};
constexpr Rules LABELING_RULES = {managed::Rendering_Labelings_LabelingRule, "Labeling"};

// Makes the rule for both AddElseRule and CreateElseRule, so an added else rule and a created one
// are set up alike. The caller owns the handle returned. A null `applied` is not refused here, but
// goes to set_handle as it is.
void* else_rule(const Rules& kind, void* applied) {
    standin::Held made(rt->new_object(kind.rule));
    void* rule = made.get();
    standin::set_bool(rule, "IsElseRule", true);
    standin::set_handle(rule, kind.held, applied);
    // Gives up the holder's ownership; without this the holder would drop the new rule on return.
    return made.release();
}

// NAME is the parameter name that a null item's ArgumentNullException carries, which lets one body
// serve entries whose parameters are named differently.
template <const char* NAME>
void Add(void* owner, void* item) {
    // For a null item, present has already raised, so the composite's items stay as they were.
    if (present(item, NAME))
        append(owner, item);
}

template <const Rules* KIND>
void AddElseRule(void* owner, void* applied) {
    // The temporary Held lasts until the end of this statement, so the new rule outlives the
    // append and this function's own handle is then dropped.
    append(owner, standin::Held(else_rule(*KIND, applied)).get());
}

template <const Rules* KIND>
void* CreateElseRule(void* applied) {
    return else_rule(*KIND, applied);
}

// UNIT is stored beside the value and nothing is converted: Factory<2>(5.0), the Millimeters
// entry, gives Value 5.0 and Unit 2.
template <int UNIT>
void* Factory(double value) {
    standin::Held made(rt->new_object(managed::Rendering_Measurement));
    void* m = made.get();
    standin::set_double(m, "Value", value);
    standin::set_int(m, "Unit", UNIT);
    return made.release();
}

// Named arrays because a string literal cannot be a template argument itself.
constexpr char kSymbolizer[] = "symbolizer";
constexpr char kRuleName[] = "rule";

}  // namespace

// The number in each Factory entry is the Unit its measurements will hold, so it belongs to the
// method named beside it and is not a mere position in the table.
STANDIN_ENTRIES(rendering_rules, {cls::Rendering_Symbolizers_LayeredSymbolizer, "call_000_Add", STANDIN_METHOD((Add<kSymbolizer>), symbolizer),
                                  "Void(VectorSymbolizer)"},
                {cls::Rendering_Symbolizers_RuleBasedSymbolizer, "call_000_Add", STANDIN_METHOD((Add<kRuleName>), rule), "Void(Rule)"},
                {cls::Rendering_Symbolizers_RuleBasedSymbolizer, "call_000_AddElseRule",
                 STANDIN_METHOD((AddElseRule<&SYMBOLIZER_RULES>), symbolizer), "Void(VectorSymbolizer)"},
                {cls::Rendering_Symbolizers_Rule, "call_000_CreateElseRule", STANDIN_CALL((CreateElseRule<&SYMBOLIZER_RULES>), symbolizer),
                 "Rule(VectorSymbolizer)"},
                {cls::Rendering_Labelings_RuleBasedLabeling, "call_000_Add", STANDIN_METHOD((Add<kRuleName>), rule),
                 "Void(LabelingRule)"},
                {cls::Rendering_Labelings_RuleBasedLabeling, "call_000_AddElseRule",
                 STANDIN_METHOD((AddElseRule<&LABELING_RULES>), labeling), "Void(Labeling)"},
                {cls::Rendering_Labelings_LabelingRule, "call_000_CreateElseRule",
                 STANDIN_CALL((CreateElseRule<&LABELING_RULES>), labeling), "LabelingRule(Labeling)"},
                {cls::Rendering_Measurement, "call_000_Pixels", STANDIN_CALL((Factory<0>), value), "Measurement(Double)"},
                {cls::Rendering_Measurement, "call_000_Points", STANDIN_CALL((Factory<1>), value), "Measurement(Double)"},
                {cls::Rendering_Measurement, "call_000_Millimeters", STANDIN_CALL((Factory<2>), value),
                 "Measurement(Double)"},
                {cls::Rendering_Measurement, "call_000_Inches", STANDIN_CALL((Factory<3>), value), "Measurement(Double)"},
                {cls::Rendering_Measurement, "call_000_MapUnits", STANDIN_CALL((Factory<4>), value), "Measurement(Double)"},
                {cls::Rendering_Measurement, "call_000_MetersOnEarth", STANDIN_CALL((Factory<5>), value),
                 "Measurement(Double)"});
