/* Converter slots filled from the capsules of the companion modules at start-up. */
#ifndef TARNEX_HOST_COMPANION_CAPSULES_H
#define TARNEX_HOST_COMPANION_CAPSULES_H

#include "runtime/host/py_compat.h"

using PyCapsConvToClr = int (*)(PyObject* object, void* out);  ///< position 0: an "O&" converter
using PyCapsConvToPy = PyObject* (*)(void* handle_or_record); ///< position 1: takes a handle over
using PyCapsTransfer = int (*)(PyObject* object, void** out);  ///< position 2: non-zero when accepted

extern PyCapsConvToClr wrpPyl_convcaps_py_to_clr_52DA2AC5_Color;
extern PyCapsConvToPy wrpPyl_convcaps_clr_to_py_52DA2AC5_Color;
extern PyCapsConvToPy wrpPyl_convcaps_clr_to_py_318BC93D_Brush;
extern PyCapsConvToPy wrpPyl_convcaps_clr_to_py_7C757331_Pen;
extern PyCapsConvToPy wrpPyl_convcaps_clr_to_py_9FD5C346_GraphicsPath;
extern PyCapsConvToPy wrpPyl_convcaps_clr_to_py_7C71CA59_Matrix;
extern PyCapsConvToPy wrpPyl_convcaps_clr_to_py_EDE1485C_PointF;
extern PyCapsConvToClr wrpPyl_convcaps_py_to_clr_440538F9_Font;
extern PyCapsConvToPy wrpPyl_convcaps_clr_to_py_440538F9_Font;
extern PyCapsConvToClr wrpPyl_convcaps_py_to_clr_5A729016_Graphics;
extern PyCapsConvToPy wrpPyl_convcaps_clr_to_py_69488E53_StringFormat;
extern PyCapsConvToClr wrpPyl_convcaps_py_to_clr_8E29128D_TextureBrush;
extern PyCapsConvToPy wrpPyl_convcaps_clr_to_py_8E29128D_TextureBrush;
extern PyCapsConvToPy wrpPyl_convcaps_clr_to_py_359C4ED8_Object;
extern PyCapsTransfer wrpPyl_trancaps_py_to_clr_359C4ED8_Object;
extern PyCapsConvToPy wrpPyl_convcaps_clr_to_py_C08ECFAB_Type;
extern PyCapsTransfer wrpPyl_trancaps_py_to_clr_C08ECFAB_Type;
extern PyCapsConvToPy wrpPyl_convcaps_clr_to_py_738AFABA_Enum;
extern PyCapsConvToClr wrpPyl_convcaps_py_to_clr_8B64AC59_FileAccess;

/// Hands a managed handle to a companion's managed-to-Python slot, which takes it over. Without the
/// slot the handle is released and SystemError raised naming the converter.
PyObject* fn_capsule_clr_to_py(PyCapsConvToPy slot, void* handle, const char* converter);

/// A managed handle of the caller's own for any object the reflection companion takes as a managed
/// object (what every `_reinterpret_obj` helper passes on); false with TypeError otherwise.
bool fn_transfer_object_handle(PyObject* value, void** out);

/// Imports kestrine, morvane and taskel with the version check and fills the slots: 0, or -1 with
/// ImportError set. Slots filled before a failure stay filled.
int wrpPyl_ciap_45DC25F3_terrava();

#endif
