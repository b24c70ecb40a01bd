// Module initialisations of this copy run with one of its types made unreadiable, so that the failing
// steps of a module initialisation and of its parents can be seen: a method named by bytes that are no
// UTF-8 makes PyType_Ready fail for that type only. A module definition given slots makes the next
// PyModule_Create of it fail. Every PyModule_AddObject of the copy passes through this file (the link
// wraps it), so that a test can make the next addition under one name fail.
#include <cstring>
#include <string>

#include "gen/bindings.h"
#include "runtime/marshal/types_map.h"

namespace {

struct Named {
    const char* name;
    PyTypeObject* type;
};

// The types a test may break, by Python name.
const Named breakable[] = {
    {"OsmXmlDriver", &wrpPy_tpob_75214CEC_OsmXmlDriver},
    {"GeoJsonLayer", &wrpPy_tpob_78587168_GeoJsonLayer},
    {"KmlOptions", &wrpPy_tpob_9BA081E5_KmlOptions},
    {"KmlLineStyle", &wrpPy_tpob_C82282FE_KmlLineStyle},
    {"IconInfo", &wrpPy_tpob_5BA1BF83_IconInfo},
    {"TopoJsonDriver", &wrpPy_tpob_356DA6B9_TopoJsonDriver},
    {"Identifier", &wrpPy_tpob_72C5DC97_Identifier},
    {"ProjectionParameters", &wrpPy_tpob_2C9733D8_ProjectionParameters},
    {"UnitEntry", &wrpPy_tpob_96303D5B_UnitEntry},
    {"geometries.Polygon", &wrpPy_tpob_25B774A4_Polygon},
    {"rendering.Map", &wrpPy_tpob_9365928F_Map},
    {"rendering.SvgRenderer", &wrpPy_tpob_B296B930_SvgRenderer},
    {"rendering.SimpleLine", &wrpPy_tpob_D80CFC17_SimpleLine},
    {"common.formats.DelayedReadWriteStream", &wrpPy_tpob_0132EC9A_DelayedReadWriteStream},
    {"mapinfo.Column", &wrpPy_tpob_04C1999B_Column},
    {"mapinfo.Pen", &wrpPy_tpob_F540FEE2_Pen},
    {"mapinfo.MapTransform", &wrpPy_tpob_BA85003D_MapTransform},
    {"painting.PaintEngine", &wrpPy_tpob_A3CADA29_PaintEngine},
    {"labeling.Tetragon", &wrpPy_tpob_A30576EB_Tetragon},
    {"labeling.LabelPosition", &wrpPy_tpob_1C7E6829_LabelPosition},
    {"labeling.line.CompoundLabelPosition", &wrpPy_tpob_CD1E52C7_CompoundLabelPosition},
    {"topology.Chain", &wrpPy_tpob_19EC0CED_Chain},
    {"buffer.BufferOptions", &wrpPy_tpob_E21877E7_BufferOptions},
    {"graph.Edge", &wrpPy_tpob_7D8A3770_Edge},
    {"qixtree.QixTree", &wrpPy_tpob_05D95B03_QixTree},
    {"rtree.RTree", &wrpPy_tpob_A598896E_RTree},
    {"joins.JoinOptions", &wrpPy_tpob_4C34FACA_JoinOptions},
    {"geotools.GeneratorTiles", &wrpPy_tpob_D797A773_GeneratorTiles},
    {"geotools.GeoGenerator", &wrpPy_tpob_B5429661_GeoGenerator},
    {"geotools.GeometryOperations", &wrpPy_tpob_9F1DBBB3_GeometryOperations},
    {"extensions.VectorLayerExtention", &wrpPy_tpob_FB2E3450_VectorLayerExtention},
    {"layersmap.MapOptions", &wrpPy_tpob_B5DC279C_MapOptions},
    {"wayanalyzer.WayOptions", &wrpPy_tpob_6BA12D99_WayOptions},
    {"raster.web.WebTiles", &wrpPy_tpob_27BC693E_WebTiles},
    {"raster.RasterStatistics", &wrpPy_tpob_C0E35C67_RasterStatistics},
    {"imagemetadata.ImageData", &wrpPy_tpob_38CEACBB_ImageData},
};

struct Initialised {
    const char* name;
    PyObject* (*init)();
};

// The module initialisations a test may run, by their last name.
const Initialised initialised[] = {
    {"formats", wrpPy_mlit_6B246BF0_formats},
    {"spatialreferencing", wrpPy_mlit_77D11492_spatialreferencing},
    {"projections", wrpPy_mlit_65AC5C80_projections},
    {"epsg", wrpPy_mlit_FAF4A956_epsg},
    {"geometries", wrpPy_mlit_2F8326E4_geometries},
    {"rendering", wrpPy_mlit_59C71A29_rendering},
    {"colorizers", wrpPy_mlit_BD64D5FE_colorizers},
    {"labelings", wrpPy_mlit_BA18E425_labelings},
    {"symbolizers", wrpPy_mlit_06996B1D_symbolizers},
    {"common.formats", wrpPy_mlit_10E28790_formats},
    {"dbase", wrpPy_mlit_FFD2F98D_dbase},
    {"gdbtable", wrpPy_mlit_2916FD20_gdbtable},
    {"wkb", wrpPy_mlit_1884BCC5_wkb},
    {"wkt", wrpPy_mlit_FEBBA349_wkt},
    {"xml", wrpPy_mlit_A7A50EB9_xml},
    {"mapinfo", wrpPy_mlit_FCAF744C_mapinfo},
    {"graphicalobjects", wrpPy_mlit_574805E8_graphicalobjects},
    {"interchangeformat", wrpPy_mlit_93057D42_interchangeformat},
    {"styling", wrpPy_mlit_5031F291_styling},
    {"tabformat", wrpPy_mlit_A65788EE_tabformat},
    {"map", wrpPy_mlit_3C70A840_map},
    {"painting", wrpPy_mlit_F961A55E_painting},
    {"labeling", wrpPy_mlit_35D79C53_labeling},
    {"topology", wrpPy_mlit_1AC49C96_topology},
    {"indexing", wrpPy_mlit_851250A1_indexing},
    {"relationship", wrpPy_mlit_7F2EF0C2_relationship},
    {"geotools", wrpPy_mlit_BD7BA0AF_geotools},
    {"raster", wrpPy_mlit_E812CF82_raster},
    {"imagemetadata", wrpPy_mlit_4928A551_imagemetadata},
};

PyTypeObject* find(const char* name)
{
    for (const Named& n : breakable)
        if (std::strcmp(n.name, name) == 0)
            return n.type;
    PyErr_Format(PyExc_KeyError, "%s", name);
    return nullptr;
}

PyObject* no_method(PyObject*, PyObject*) { Py_RETURN_NONE; }

PyMethodDef unreadiable[] = {{"\xff", no_method, METH_NOARGS, nullptr}, {nullptr, nullptr, 0, nullptr}};

/// break_type(name): the type's next PyType_Ready fails.
PyObject* break_type(PyObject*, PyObject* arg)
{
    PyTypeObject* type = find(PyUnicode_AsUTF8(arg) ? PyUnicode_AsUTF8(arg) : "");
    if (!type)
        return nullptr;
    type->tp_methods = unreadiable;
    Py_RETURN_NONE;
}

/// is_ready(name): whether this copy's type has been readied.
PyObject* is_ready(PyObject*, PyObject* arg)
{
    PyTypeObject* type = find(PyUnicode_AsUTF8(arg) ? PyUnicode_AsUTF8(arg) : "");
    return type ? PyBool_FromLong(PyType_HasFeature(type, Py_TPFLAGS_READY)) : nullptr;
}

/// registered(name): the tp_name of the type this copy's registry holds under a managed full name, or None.
PyObject* registered(PyObject*, PyObject* arg)
{
    const char* name = PyUnicode_AsUTF8(arg);
    if (!name)
        return nullptr;
    PyTypeObject* type = nullptr;
    if (!PyWrpTypesMap::get_instance().find(std::u16string(name, name + std::strlen(name)), type) || !type)
        Py_RETURN_NONE;
    return PyUnicode_FromString(type->tp_name);
}

/// init_formats(): this copy's formats package initialisation.
PyObject* init_formats(PyObject*, PyObject*) { return wrpPy_mlit_6B246BF0_formats(); }

/// init_module(name): this copy's initialisation of the module of that last name.
PyObject* init_module(PyObject*, PyObject* arg)
{
    const char* name = PyUnicode_AsUTF8(arg);
    if (!name)
        return nullptr;
    for (const Initialised& m : initialised)
        if (std::strcmp(m.name, name) == 0)
            return m.init();
    PyErr_Format(PyExc_KeyError, "%s", name);
    return nullptr;
}

std::string refused_addition; // the name whose next addition to a module fails; empty for none

/// refuse_addition(name): the copy's next addition of an object under that name to a module fails.
PyObject* refuse_addition(PyObject*, PyObject* arg)
{
    const char* name = PyUnicode_AsUTF8(arg);
    if (!name)
        return nullptr;
    refused_addition = name;
    Py_RETURN_NONE;
}

PyModuleDef_Slot no_slots[] = {{0, nullptr}};

/// break_module_def(module): the next creation of a module from the module's definition fails.
PyObject* break_module_def(PyObject*, PyObject* module)
{
    PyModuleDef* def = PyModule_GetDef(module);
    if (!def)
        return PyErr_Occurred() ? nullptr : PyErr_Format(PyExc_TypeError, "no module definition");
    def->m_slots = no_slots;
    Py_RETURN_NONE;
}

PyMethodDef modules_methods[] = {
    {"break_type", break_type, METH_O, "break_type(name): the type's next readying fails"},
    {"is_ready", is_ready, METH_O, "is_ready(name) -> whether the type is ready"},
    {"init_formats", init_formats, METH_NOARGS, "init_formats() -> the formats package of this copy"},
    {"init_module", init_module, METH_O, "init_module(name) -> the module of that last name, of this copy"},
    {"break_module_def", break_module_def, METH_O, "break_module_def(module): its next creation fails"},
    {"refuse_addition", refuse_addition, METH_O, "refuse_addition(name): the next addition under it fails"},
    {"registered", registered, METH_O, "registered(managed name) -> tp_name of the registered type, or None"},
    {nullptr, nullptr, 0, nullptr},
};

} // namespace

extern "C" int __real_PyModule_AddObject(PyObject* module, const char* name, PyObject* value);

extern "C" int __wrap_PyModule_AddObject(PyObject* module, const char* name, PyObject* value)
{
    if (!refused_addition.empty() && name && refused_addition == name) {
        refused_addition.clear();
        PyErr_Format(PyExc_LookupError, "refused %s", name);
        return -1;
    }
    return __real_PyModule_AddObject(module, name, value);
}

int testcapi_init_modules(PyObject* module)
{
    return PyModule_AddFunctions(module, modules_methods);
}
