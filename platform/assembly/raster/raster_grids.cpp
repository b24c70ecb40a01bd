// Raster drivers opening real files by name: the Esri ASCII grid driver reads an ASCII grid (its header
// keys ncols, nrows, xllcorner or xllcenter, yllcorner or yllcenter, cellsize and the optional
// nodata_value, then the values row by row from the top) into a one-band raster of doubles. A missing file
// throws FileNotFoundException, a malformed one FormatException, a path holding a NUL ArgumentException.
// Other raster drivers keep the generic answer (a new, empty raster layer).
#include <map>
#include <string>
#include <string_view>

#include "ascii.h"
#include "numbers.h"
#include "core/string_units.h"
#include "raster/raster.h"
#include "core/refusals.h"
#include "core/streams.h"

using standin::rt;
namespace raster = standin::raster;

namespace {

bool malformed(const std::u16string& path) {
    standin::not_ascii_grid(standin::utf8_of(path));
    return false;
}

/// The word of `text` at `*at` or after the white space there, empty at the end; `*at` passes it.
std::string_view next_word(std::string_view text, size_t* at) {
    size_t i = *at;
    while (i < text.size() && standin::ascii::is_space(text[i]))
        ++i;
    size_t start = i;
    while (i < text.size() && !standin::ascii::is_space(text[i]))
        ++i;
    *at = i;
    return text.substr(start, i - start);
}

bool read_grid(const std::u16string& path, raster::Grid* grid) {
    standin::ChargedString read;
    if (!standin::streams::read_local(path, read))
        return false;
    std::string_view text(read.data(), read.size());  // read whole (bounded as every reader's read), parsed where it lies
    size_t at = 0;
    std::map<std::string, double> header;
    std::string_view word;
    // Header keys are read in any case, folded by ASCII alone (NCOLS, CELLSIZE under a Turkish locale too).
    while (!(word = next_word(text, &at)).empty() && standin::ascii::is_alpha(word[0])) {
        std::string key = standin::ascii::lowered(word);
        double value = 0;
        if (!standin::numbers::read_all(next_word(text, &at), &value))
            return malformed(path);
        header[key] = value;
    }
    for (const char* needed : {"ncols", "nrows", "cellsize"})
        if (!header.count(needed))
            return malformed(path);
    // Sizes beyond the cells a grid may hold are refused before they are made integers.
    for (const char* size : {"ncols", "nrows"})
        if (!(header[size] >= 0 && header[size] <= (1 << 24)))
            return malformed(path);
    grid->width = static_cast<int32_t>(header["ncols"]);
    grid->height = static_cast<int32_t>(header["nrows"]);
    grid->bands = 1;
    grid->type = raster::BAND_DOUBLE;
    grid->cell_width = grid->cell_height = header["cellsize"];
    double half = header.count("xllcenter") ? grid->cell_width / 2 : 0;
    grid->left = (header.count("xllcenter") ? header["xllcenter"] : header["xllcorner"]) - half;
    grid->top = (header.count("yllcenter") ? header["yllcenter"] : header["yllcorner"]) - half +
                grid->height * grid->cell_height;
    grid->has_nodata = header.count("nodata_value") != 0;
    grid->nodata = grid->has_nodata ? header["nodata_value"] : 0;
    if (grid->width < 0 || grid->height < 0 || int64_t(grid->width) * grid->height > (1 << 24))
        return malformed(path);
    size_t n = size_t(grid->width) * grid->height;
    // Each cell is made an item of the layer: counted before any is read.
    if (!standin::affordable(int64_t(n), standin::ITEM_BYTES))
        return false;
    double value = 0;  // the first is the word that ended the header
    for (; grid->values.size() < n && standin::numbers::read_all(word, &value); word = next_word(text, &at))
        grid->values.push_back(value);
    return grid->values.size() == n || malformed(path);
}

void* open(void* self, const PyStringArg* path) {
    if (!rt->is_a(self, managed::Formats_EsriAscii_EsriAsciiDriver))
        return rt->new_object(managed::Raster_RasterLayer);
    if (!path || path->length < 0) {
        standin::null_argument("path");
        return nullptr;
    }
    std::u16string name = standin::units_of(path);
    raster::Grid grid;
    return standin::usable_path(name, "path") && read_grid(name, &grid) ? raster::new_layer(grid, self) : nullptr;
}

void* OpenLayer(void* self, const PyStringArg* path) {
    return open(self, path);
}

void* OpenLayerWith(void* self, const PyStringArg* path, void*) {
    return open(self, path);
}

void* OpenGrid(void* self, const PyStringArg* path, void*) {
    return open(self, path);
}

}  // namespace

STANDIN_ENTRIES(raster_grids, {cls::RasterDriver, "call_001_OpenLayer", STANDIN_METHOD(OpenLayer, path), "RasterLayer(String)"},
                {cls::RasterDriver, "call_003_OpenLayer", STANDIN_METHOD(OpenLayerWith, path, options),
                 "RasterLayer(String, RasterDriverOptions)"},
                {cls::Formats_EsriAscii_EsriAsciiDriver, "call_001_OpenLayer", STANDIN_METHOD(OpenGrid, path, options),
                 "RasterLayer(String, EsriAsciiOptions)"});
