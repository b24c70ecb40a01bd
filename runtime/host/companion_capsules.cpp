/* Converter slots filled from the capsules of the companion modules. */
#include "runtime/host/companion_capsules.h"

#include "runtime/host/errors.h"
#include "runtime/host/exchange_host.h"
#include "runtime/host/version_type.h"

PyCapsConvToClr wrpPyl_convcaps_py_to_clr_52DA2AC5_Color = nullptr;
PyCapsConvToPy wrpPyl_convcaps_clr_to_py_52DA2AC5_Color = nullptr;
PyCapsConvToPy wrpPyl_convcaps_clr_to_py_318BC93D_Brush = nullptr;
PyCapsConvToPy wrpPyl_convcaps_clr_to_py_7C757331_Pen = nullptr;
PyCapsConvToPy wrpPyl_convcaps_clr_to_py_9FD5C346_GraphicsPath = nullptr;
PyCapsConvToPy wrpPyl_convcaps_clr_to_py_7C71CA59_Matrix = nullptr;
PyCapsConvToPy wrpPyl_convcaps_clr_to_py_EDE1485C_PointF = nullptr;
PyCapsConvToClr wrpPyl_convcaps_py_to_clr_440538F9_Font = nullptr;
PyCapsConvToPy wrpPyl_convcaps_clr_to_py_440538F9_Font = nullptr;
PyCapsConvToClr wrpPyl_convcaps_py_to_clr_5A729016_Graphics = nullptr;
PyCapsConvToPy wrpPyl_convcaps_clr_to_py_69488E53_StringFormat = nullptr;
PyCapsConvToClr wrpPyl_convcaps_py_to_clr_8E29128D_TextureBrush = nullptr;
PyCapsConvToPy wrpPyl_convcaps_clr_to_py_8E29128D_TextureBrush = nullptr;
PyCapsConvToPy wrpPyl_convcaps_clr_to_py_359C4ED8_Object = nullptr;
PyCapsTransfer wrpPyl_trancaps_py_to_clr_359C4ED8_Object = nullptr;
PyCapsConvToPy wrpPyl_convcaps_clr_to_py_C08ECFAB_Type = nullptr;
PyCapsTransfer wrpPyl_trancaps_py_to_clr_C08ECFAB_Type = nullptr;
PyCapsConvToPy wrpPyl_convcaps_clr_to_py_738AFABA_Enum = nullptr;
PyCapsConvToClr wrpPyl_convcaps_py_to_clr_8B64AC59_FileAccess = nullptr;

namespace {

template <typename F>
void** slot(F& field)
{
    return reinterpret_cast<void**>(&field);
}

/// One capsule and the slots it fills: up to three (position, slot) pairs.
struct CapsuleRead {
    const char* name;
    struct {
        int position;
        void** slot;
    } slots[3];
};

struct Companion {
    const char* module;
    const int32_t* reference;
    const CapsuleRead* capsules;
    int count;
};

const CapsuleRead kestrine_capsules[] = {
    {"tarnex.kestrine._C_APITV1_Color",
     {{0, slot(wrpPyl_convcaps_py_to_clr_52DA2AC5_Color)}, {1, slot(wrpPyl_convcaps_clr_to_py_52DA2AC5_Color)}}},
    {"tarnex.kestrine._C_APIT_Brush", {{1, slot(wrpPyl_convcaps_clr_to_py_318BC93D_Brush)}}},
    {"tarnex.kestrine._C_APIT_Pen", {{1, slot(wrpPyl_convcaps_clr_to_py_7C757331_Pen)}}},
    {"tarnex.kestrine.drawing2d._C_APIT_GraphicsPath", {{1, slot(wrpPyl_convcaps_clr_to_py_9FD5C346_GraphicsPath)}}},
    {"tarnex.kestrine.drawing2d._C_APIT_Matrix", {{1, slot(wrpPyl_convcaps_clr_to_py_7C71CA59_Matrix)}}},
    {"tarnex.kestrine._C_APITV1_PointF", {{1, slot(wrpPyl_convcaps_clr_to_py_EDE1485C_PointF)}}},
    {"tarnex.kestrine._C_APIT_Font",
     {{0, slot(wrpPyl_convcaps_py_to_clr_440538F9_Font)}, {1, slot(wrpPyl_convcaps_clr_to_py_440538F9_Font)}}},
    {"tarnex.kestrine._C_APIT_Graphics", {{0, slot(wrpPyl_convcaps_py_to_clr_5A729016_Graphics)}}},
    {"tarnex.kestrine._C_APIT_StringFormat", {{1, slot(wrpPyl_convcaps_clr_to_py_69488E53_StringFormat)}}},
    {"tarnex.kestrine._C_APIT_TextureBrush",
     {{0, slot(wrpPyl_convcaps_py_to_clr_8E29128D_TextureBrush)},
      {1, slot(wrpPyl_convcaps_clr_to_py_8E29128D_TextureBrush)}}},
};

const CapsuleRead morvane_capsules[] = {
    {"tarnex.morvane._C_APIT_Object",
     {{1, slot(wrpPyl_convcaps_clr_to_py_359C4ED8_Object)}, {2, slot(wrpPyl_trancaps_py_to_clr_359C4ED8_Object)}}},
    {"tarnex.morvane._C_APIT_Type",
     {{1, slot(wrpPyl_convcaps_clr_to_py_C08ECFAB_Type)}, {2, slot(wrpPyl_trancaps_py_to_clr_C08ECFAB_Type)}}},
    {"tarnex.morvane._C_APIT_Enum", {{1, slot(wrpPyl_convcaps_clr_to_py_738AFABA_Enum)}}},
};

const CapsuleRead taskel_capsules[] = {
    {"tarnex.taskel._C_APIT_FileAccess", {{0, slot(wrpPyl_convcaps_py_to_clr_8B64AC59_FileAccess)}}},
};

const Companion companions[] = {
    {"tarnex.kestrine", RefVer_kestrine_09723943, kestrine_capsules, 10},
    {"tarnex.morvane", RefVer_morvane_C6067AD5, morvane_capsules, 3},
    {"tarnex.taskel", RefVer_taskel_37FB89B0, taskel_capsules, 1},
};

} // namespace

PyObject* fn_capsule_clr_to_py(PyCapsConvToPy slot, void* handle, const char* converter)
{
    if (!slot) {
        if (handle)
            ExchangeHost::get_instance().free_instance(handle);
        PyErr_Format(PyExc_SystemError, "the %s converter is not available", converter);
        return nullptr;
    }
    return slot(handle);
}

bool fn_transfer_object_handle(PyObject* value, void** out)
{
    if (!wrpPyl_trancaps_py_to_clr_359C4ED8_Object || !wrpPyl_trancaps_py_to_clr_359C4ED8_Object(value, out)) {
        PyErr_Format(PyExc_TypeError, "_reinterpret_obj() expects a .Net Object argument, got a %.100s object",
                     Py_TYPE(value)->tp_name);
        return false;
    }
    return true;
}

int wrpPyl_ciap_45DC25F3_terrava()
{
    for (const Companion& companion : companions) {
        PyOwnedRef module(PyShImport_ImportRefModule("tarnex.terrava", companion.module, companion.reference));
        if (!module)
            return -1;
        for (int i = 0; i < companion.count; ++i) {
            const CapsuleRead& capsule = companion.capsules[i];
            auto* entries = static_cast<void**>(PyCapsule_Import(capsule.name, 0));
            if (!entries) {
                module.reset(nullptr);  // let go before the error is reported
                PyShlErr_CapsuleImportError(capsule.name);
                return -1;
            }
            for (const auto& s : capsule.slots) {
                if (s.slot)
                    *s.slot = entries[s.position];
            }
        }
    }
    return 0;
}
