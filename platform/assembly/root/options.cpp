// The attribute converter of ConversionOptions and SavingOptions beyond the generic entries: the setter
// keeps the converter object, the getter hands it back with its run-time type (null until set).
#include "core/entry.h"
#include "core/held.h"
#include "core/properties.h"

using standin::rt;

namespace {

void get_AttributesConverter(void* options, PyObjectOutArg* out) {
    standin::hand_out(out, standin::held_prop(options, "AttributesConverter"));
}

void set_AttributesConverter(void* options, const VariantArg* converter) {
    standin::set_reference(options, "AttributesConverter", converter ? converter->value : nullptr);
}

}  // namespace

STANDIN_ENTRIES(options, {cls::ConversionOptions, "get_AttributesConverter", STANDIN_METHOD(get_AttributesConverter),
                          "IAttributesConverter"},
                {cls::ConversionOptions, "set_AttributesConverter", STANDIN_METHOD(set_AttributesConverter),
                 "Void(IAttributesConverter)"},
                {cls::SavingOptions, "get_AttributesConverter", STANDIN_METHOD(get_AttributesConverter),
                 "IAttributesConverter"},
                {cls::SavingOptions, "set_AttributesConverter", STANDIN_METHOD(set_AttributesConverter),
                 "Void(IAttributesConverter)"});
