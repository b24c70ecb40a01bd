// The attribute converter of ConversionOptions and SavingOptions beyond the generic entries: the setter
// keeps the converter object, the getter hands it back with its run-time type (null until set).
#include "core/entry.h"
#include "core/held.h"
#include "core/properties.h"

using standin::rt;

namespace {

constexpr const char* CONVERSION = "WrpNs_Tarnex.WrpNs_Terrava.WrpCs_Conversi_8B6B3B65";
constexpr const char* SAVING = "WrpNs_Tarnex.WrpNs_Terrava.WrpCs_SavingOp_0F2574BE";

template <const char* const* CLS>
void get_AttributesConverter(void* options, PyObjectOutArg* out) {
    if (rt->call(*CLS, "get_AttributesConverter", "hp", options, out) || rt->check(options))
        return;
    standin::hand_out(out, standin::held_prop(options, "AttributesConverter"));
}

template <const char* const* CLS>
void set_AttributesConverter(void* options, const VariantArg* converter) {
    if (rt->call(*CLS, "set_AttributesConverter", "hv", options, converter) || rt->check(options))
        return;
    standin::set_reference(options, "AttributesConverter", converter ? converter->value : nullptr);
}

constexpr const char* const kConversion = CONVERSION;
constexpr const char* const kSaving = SAVING;

}  // namespace

STANDIN_ENTRIES(options, {CONVERSION, "get_AttributesConverter", STANDIN_FN(get_AttributesConverter<&kConversion>),
                          "IAttributesConverter"},
                {CONVERSION, "set_AttributesConverter", STANDIN_FN(set_AttributesConverter<&kConversion>),
                 "Void(IAttributesConverter)"},
                {SAVING, "get_AttributesConverter", STANDIN_FN(get_AttributesConverter<&kSaving>),
                 "IAttributesConverter"},
                {SAVING, "set_AttributesConverter", STANDIN_FN(set_AttributesConverter<&kSaving>),
                 "Void(IAttributesConverter)"});
