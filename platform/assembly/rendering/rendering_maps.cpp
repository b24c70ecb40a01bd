// Tarnex.Terrava.Rendering.Map and Renderer beyond the generic entries: each overload of Map.Add appends
// one layer to the map's items (a vector layer or feature sequence as a new VectorMapLayer keeping its
// features, symbolizer and labeling; a raster layer as a new RasterMapLayer keeping its colorizer; a map
// layer as itself); rendering writes a few bytes of the renderer's format at the absolute path given, a
// path string or an AbstractPath made from a local path, and reads nothing. A null layer, renderer, map or
// path raises ArgumentNullException. A vector map layer made from a vector layer gives that layer as its
// feature sequence.
#include <cstdio>
#include <string>

#include "core/entry.h"
#include "core/properties.h"
#include "core/held.h"
#include "core/refusals.h"
#include "core/streams.h"
#include "text.h"

using standin::rt;
using standin::append;
using standin::present;

namespace {


void add_vector(void* map, void* features, void* symbolizer, void* labeling) {
    if (!present(features, "layer"))
        return;
    standin::Held layer(rt->new_object(managed::Rendering_VectorMapLayer));
    standin::set_handle(layer.get(), "FeaturesSequence", features);
    standin::set_handle(layer.get(), "Symbolizer", symbolizer);
    standin::set_handle(layer.get(), "Labeling", labeling);
    append(map, layer.get());
}

// The nine overloads, each logging itself first.
void Add0(void* m, void* l, bool) {
    add_vector(m, l, nullptr, nullptr);
}
void Add1(void* m, void* l, void* s, bool) {
    add_vector(m, l, s, nullptr);
}
void Add2(void* m, void* l, void* s, void* b, bool) {
    add_vector(m, l, s, b);
}
void Add3(void* m, void* l, void* s, void* b, void*, bool) {
    add_vector(m, l, s, b);
}
void Add4(void* m, void* f) {
    add_vector(m, f, nullptr, nullptr);
}
void Add5(void* m, void* f, void* s) {
    add_vector(m, f, s, nullptr);
}
void Add6(void* m, void* f, void* s, void* b) {
    add_vector(m, f, s, b);
}
void Add7(void* m, void* layer) {
    if (present(layer, "mapLayer"))
        append(m, layer);
}
void Add8(void* m, void* raster, void* colorizer, bool) {
    if (!present(raster, "layer"))
        return;
    standin::Held layer(rt->new_object(managed::Rendering_RasterMapLayer));
    standin::set_handle(layer.get(), "Colorizer", colorizer);
    append(m, layer.get());
}

/// The features given to the constructor: a feature sequence, or the vector layer kept as `layer`.
void* get_FeaturesSequence(void* layer) {
    if (standin::Held features = standin::held_prop(layer, "FeaturesSequence"))
        return features.release();
    return standin::held_prop(layer, "Layer").release();
}

/// The first bytes of a file of the renderer's format.
std::string header_of(void* renderer) {
    std::string type = rt->type_name(renderer);
    if (type.find(".Svg.") != std::string::npos)
        return "<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n";
    if (type.find(".Png.") != std::string::npos)
        return "\x89PNG\r\n\x1a\n";
    if (type.find(".Jpeg.") != std::string::npos)
        return "\xff\xd8\xff\xd9";
    return "BM";
}

void write(void* map, const std::u16string& path, void* renderer) {
    if (!present(map, "map") || !present(renderer, "renderer") || rt->check(map) || rt->check(renderer))
        return;
    // Only absolute paths: callers that pass odd texts (the sweep's "s") never leave files in the current folder.
    if (path.empty() || path[0] != u'/' || path.find(u'\0') != std::u16string::npos) {
        standin::refuse(standin::refusal::RENDERING_PATH_NOT_ABSOLUTE);
        return;
    }
    if (!standin::nameable(path))
        return;
    FILE* f = standin::streams::open_named(path, "wb");
    if (!f) {
        standin::part_of_path_not_found(standin::utf8_of(path));
        return;
    }
    std::string bytes = header_of(renderer);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

bool text_path(const PyStringArg* path, std::u16string& out) {
    if (!present(path && path->length >= 0 ? path : nullptr, "outputPath"))
        return false;
    out = standin::utf16_of(*path);
    return true;
}

/// A local AbstractPath's location; a path over a Python file or a stream names no file to write.
bool object_path(void* path, std::u16string& out) {
    if (!present(path, "outputPath") || rt->check(path))
        return false;
    bool kept = false;
    std::u16string location = rt->held_python(path) ? std::u16string() : standin::get_units(path, "Location", &kept);
    if (!kept) {
        standin::refuse(standin::refusal::RENDERING_WRITES_LOCAL_FILES_ONLY);
        return false;
    }
    out = location;
    return true;
}

void MapRenderText(void* m, const PyStringArg* path, void* renderer) {
    std::u16string p;
    if (text_path(path, p))
        write(m, p, renderer);
}
void MapRenderPath(void* m, void* path, void* renderer) {
    std::u16string p;
    if (object_path(path, p))
        write(m, p, renderer);
}
void RenderText(void* renderer, void* m, const PyStringArg* path) {
    std::u16string p;
    if (text_path(path, p))
        write(m, p, renderer);
}
void RenderPath(void* renderer, void* m, void* path) {
    std::u16string p;
    if (object_path(path, p))
        write(m, p, renderer);
}

}  // namespace

STANDIN_ENTRIES(rendering_maps, {cls::Rendering_Map, "call_000_Add", STANDIN_METHOD(Add0, layer, keep_open), "Void(VectorLayer, Boolean)"},
                {cls::Rendering_Map, "call_001_Add", STANDIN_METHOD(Add1, layer, symbolizer, keep_open),
                 "Void(VectorLayer, VectorSymbolizer, Boolean)"},
                {cls::Rendering_Map, "call_002_Add", STANDIN_METHOD(Add2, layer, symbolizer, labeling, keep_open),
                 "Void(VectorLayer, VectorSymbolizer, Labeling, Boolean)"},
                {cls::Rendering_Map, "call_003_Add",
                 STANDIN_METHOD(Add3, layer, symbolizer, labeling, default_reference_system, keep_open),
                 "Void(VectorLayer, VectorSymbolizer, Labeling, SpatialReferenceSystem, Boolean)"},
                {cls::Rendering_Map, "call_004_Add", STANDIN_METHOD(Add4, features_sequence), "Void(FeaturesSequence)"},
                {cls::Rendering_Map, "call_005_Add", STANDIN_METHOD(Add5, features_sequence, symbolizer),
                 "Void(FeaturesSequence, VectorSymbolizer)"},
                {cls::Rendering_Map, "call_006_Add", STANDIN_METHOD(Add6, features_sequence, symbolizer, labeling),
                 "Void(FeaturesSequence, VectorSymbolizer, Labeling)"},
                {cls::Rendering_Map, "call_007_Add", STANDIN_METHOD(Add7, map_layer), "Void(MapLayer)"},
                {cls::Rendering_Map, "call_008_Add", STANDIN_METHOD(Add8, layer, colorizer, keep_open),
                 "Void(RasterLayer, RasterColorizer, Boolean)"},
                {cls::Rendering_Map, "call_000_Render", STANDIN_METHOD(MapRenderText, output_path, renderer), "Void(String, Renderer)"},
                {cls::Rendering_Map, "call_001_Render", STANDIN_METHOD(MapRenderPath, output_path, renderer),
                 "Void(AbstractPath, Renderer)"},
                {cls::Rendering_Renderer, "call_000_Render", STANDIN_METHOD(RenderText, map, output_path), "Void(Map, String)"},
                {cls::Rendering_Renderer, "call_001_Render", STANDIN_METHOD(RenderPath, map, output_path), "Void(Map, AbstractPath)"},
                {cls::Rendering_VectorMapLayer, "get_FeaturesSequence", STANDIN_METHOD(get_FeaturesSequence), "FeaturesSequence"});
